/*
 * Checks the translation between the two spellings of a local address: a web address whose host is
 * the scheme followed by ".localhost", and the canonical form with the scheme in front.
 * canonical_scheme_address accepts only schemes from the given list and answers nullopt for
 * everything else; localhost_origin builds the web spelling.
 */
#include "host/scheme_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// "asset" is absent, which is why its otherwise well-formed address is refused below.
const std::vector<std::string> kSchemes{"shell", "ipc"};

struct AddressCase {
  const char* address;
  std::optional<std::string> canonical;
};

TEST(SchemeAddress, WindowsFormMapsToTheCanonicalForm) {
  // Scheme and host match in any letter case, a missing path becomes "/", and query, fragment and
  // percent escapes are carried over unchanged. A port or a user name makes it a different origin,
  // so those are not translated.
  const AddressCase cases[] = {
      {"http://ipc.localhost/plugin%3Aapp%7Cversion", "ipc://localhost/plugin%3Aapp%7Cversion"},
      {"https://ipc.localhost/plugin%3Aapp%7Cversion", "ipc://localhost/plugin%3Aapp%7Cversion"},
      {"http://shell.localhost/", "shell://localhost/"},
      {"http://shell.localhost", "shell://localhost/"},
      {"http://shell.localhost?a=1#top", "shell://localhost/?a=1#top"},
      {"http://shell.localhost/assets/app.js?v=2#x", "shell://localhost/assets/app.js?v=2#x"},
      {"HTTP://Shell.LocalHost/index.html", "shell://localhost/index.html"},
      // Not a served scheme, not the localhost form, or not a web address.
      {"http://asset.localhost/C%3A%5Ca.png", std::nullopt},
      {"http://shell.localhost:8080/", std::nullopt},
      {"http://user@shell.localhost/", std::nullopt},
      {"http://localhost/", std::nullopt},
      {"http://.localhost/", std::nullopt},
      {"https://app.quillmere.org/?desktop=1", std::nullopt},
      {"ipc://localhost/plugin%3Aapp%7Cversion", std::nullopt},
      {"http://ipc.localhost.example.org/", std::nullopt},
  };
  for (const AddressCase& test : cases) {
    EXPECT_EQ(canonical_scheme_address(test.address, kSchemes), test.canonical) << test.address;
  }
}

TEST(SchemeAddress, OriginsFollowTheHttpsChoice) {
  EXPECT_EQ(localhost_origin("ipc", false), "http://ipc.localhost");
  EXPECT_EQ(localhost_origin("shell", true), "https://shell.localhost");
}

}  // namespace
}  // namespace quillmere
