/*
 * Checks how a download gets its file name. A suggested name, or failing that the address, is
 * reduced to a plain name within a byte limit; a name that is taken then gets a number before its
 * extension; and the unfinished file has the same name with an ending added. The tests work on
 * texts alone, with a set of names standing in for the folder.
 */
#include "base/download_file_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/utf8.h"

namespace quillmere {
namespace {

// The texts that may contain a NUL are std::string, since a plain C string would end at it.
struct NameCase {
  const char* what;
  std::string suggested;
  std::string address;
  std::string expected;
};

TEST(DownloadFileNameTest, SafeNames) {
  // Some literals are split after an escape because a hexadecimal escape takes in the hex digits
  // that follow it: "\x7f" directly before "b" would be read as one longer number. The name with a
  // NUL states its length of 7, without which the string would stop after "a".
  const std::vector<NameCase> cases = {
      {"a plain name", "results.pdf", "http://h/x", "results.pdf"},
      {"folders are dropped", "../../.ssh/authorized_keys", "http://h/x", "authorized_keys"},
      {"absolute folders", "/etc/passwd", "http://h/x", "passwd"},
      {"backslash folders", "..\\..\\Windows\\evil.exe", "http://h/x", "evil.exe"},
      {"a name that is only a folder falls back to the address", "notes/", "http://h/a/b.txt",
       "b.txt"},
      {"leading dots", ".bashrc", "http://h/x", "bashrc"},
      {"leading dots and spaces", " . ..profile", "http://h/x", "profile"},
      {"only dots falls back", "..", "http://h/dir/file.zip", "file.zip"},
      {"trailing spaces", "report.pdf  ", "http://h/x", "report.pdf"},
      {"inner dots stay", "archive.tar.gz", "http://h/x", "archive.tar.gz"},
      {"C0 controls", "re\nsu\rlts\x01\x1f.pdf", "http://h/x", "results.pdf"},
      {"NUL inside", std::string("a\0b.txt", 7), "http://h/x", "ab.txt"},
      {"DEL and C1 controls",
       "a\x7f"
       "b\xc2\x85"
       "c\xc2\x9f.txt",
       "http://h/x", "abc.txt"},
      {"bidirectional controls cannot reorder the name",
       "results\xe2\x80\xae"
       "fdp.exe\xe2\x80\x8e\xe2\x81\xa6\xe2\x81\xa9",
       "http://h/x", "resultsfdp.exe"},
      {"other punctuation of the same block stays",
       "a\xe2\x80\x94"
       "b\xe2\x80\xa6.txt",
       "http://h/x",
       "a\xe2\x80\x94"
       "b\xe2\x80\xa6.txt"},
      {"escape sequences lose their escape", "\x1b[31mred.txt", "http://h/x", "[31mred.txt"},
      {"ill-formed UTF-8 is replaced", "a\xff.txt", "http://h/x", "a\xef\xbf\xbd.txt"},
      {"German",
       "Pr\xc3\xbc"
       "fung.pdf",
       "http://h/x",
       "Pr\xc3\xbc"
       "fung.pdf"},
      {"Cyrillic", "\xd0\xbe\xd1\x82\xd1\x87\xd1\x91\xd1\x82.pdf", "http://h/x",
       "\xd0\xbe\xd1\x82\xd1\x87\xd1\x91\xd1\x82.pdf"},
      {"Chinese", "\xe6\x88\x90\xe7\xbb\xa9.pdf", "http://h/x", "\xe6\x88\x90\xe7\xbb\xa9.pdf"},
      {"Arabic", "\xd9\x86\xd8\xaa\xd8\xa7\xd8\xa6\xd8\xac.pdf", "http://h/x",
       "\xd9\x86\xd8\xaa\xd8\xa7\xd8\xa6\xd8\xac.pdf"},
      {"emoji", "\xf0\x9f\x93\x84 notes.txt", "http://h/x", "\xf0\x9f\x93\x84 notes.txt"},
      {"no suggestion: the address's last segment", "", "https://h/files/sheet.csv?x=1#y",
       "sheet.csv"},
      {"the address is percent-decoded", "", "https://h/r%C3%A9sultats%20final.pdf",
       "r\xc3\xa9sultats final.pdf"},
      {"an encoded slash in the address is a folder part", "", "https://h/a%2F..%2Fb.txt", "b.txt"},
      {"an encoded dot name in the address", "", "https://h/%2E%2Eprofile", "profile"},
      {"encoded controls in the address", "", "https://h/a%0Ab%00.txt", "ab.txt"},
      {"an address without a file name", "", "https://h/", "download"},
      {"an address that is no URL", "", "not a url", "download"},
      {"an opaque address", "", "data:text/plain,hello", "download"},
      {"nothing at all", "", "", "download"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(safe_download_name(c.suggested, c.address), c.expected) << c.what;
  }
}

struct LongCase {
  const char* what;
  std::string name;
  std::string expected_end;
};

TEST(DownloadFileNameTest, LongNamesAreCutAtACharacterBoundaryKeepingTheExtension) {
  std::string cyrillic;
  for (int i = 0; i < 300; ++i) cyrillic += "\xd0\xb6";  // two bytes each
  std::string chinese;
  for (int i = 0; i < 300; ++i) chinese += "\xe6\x88\x90";  // three bytes each
  // The extension survives the cut if it is short. One of 500 characters cannot, so that case
  // expects a "b" at the end and nothing more.
  const std::vector<LongCase> cases = {
      {"ASCII", std::string(1000, 'a') + ".pdf", ".pdf"},
      {"two-byte characters", cyrillic + ".txt", ".txt"},
      {"three-byte characters", chinese + ".docx", ".docx"},
      {"an overlong extension is cut too", "a." + std::string(500, 'b'), "b"},
      {"no extension", std::string(500, 'x'), "x"},
  };
  for (const LongCase& c : cases) {
    const std::string name = safe_download_name(c.name, "http://h/x");
    EXPECT_LE(name.size(), kMaxDownloadNameBytes) << c.what;
    // A character must not be split, so up to three bytes of the limit may stay unused, the most a
    // four-byte UTF-8 character can leave over. A shorter result would have lost more than it had
    // to.
    EXPECT_GE(name.size(), kMaxDownloadNameBytes - 3) << c.what;
    EXPECT_TRUE(is_valid_utf8(name)) << c.what;
    EXPECT_EQ(name.substr(name.size() - c.expected_end.size()), c.expected_end) << c.what;
    // The start of the name must survive. Two bytes are a whole Cyrillic character but part of a
    // Chinese one, which does not matter in a comparison of bytes.
    EXPECT_EQ(name.substr(0, 2), c.name.substr(0, 2)) << c.what;
  }
  // The 4 is the length of ".pdf", so the whole name is exactly as long as the limit.
  const std::string exact = std::string(kMaxDownloadNameBytes - 4, 'a') + ".pdf";
  EXPECT_EQ(safe_download_name(exact, ""), exact) << "a name at the limit stays whole";
}

struct UniqueCase {
  const char* what;
  std::string name;
  std::set<std::string> existing;
  std::optional<std::string> expected;
};

TEST(DownloadFileNameTest, ExistingNamesGetTheNextNumber) {
  // The set holds the plain name and each number up to the limit, so the search has to end with no
  // name instead of going on.
  std::set<std::string> all_taken = {"a.txt"};
  for (int n = 1; n <= kMaxNumberedNames; ++n)
    all_taken.insert("a (" + std::to_string(n) + ").txt");
  // Counting starts at 1 and takes the first free number, so with "results (2).pdf" taken the
  // answer is still "results (1).pdf". The number goes before the last dot, or at the end if there
  // is none.
  const std::vector<UniqueCase> cases = {
      {"a free name stays", "results.pdf", {"other.pdf"}, "results.pdf"},
      {"an existing name gets (1)", "results.pdf", {"results.pdf"}, "results (1).pdf"},
      {"the next free number",
       "results.pdf",
       {"results.pdf", "results (1).pdf", "results (2).pdf"},
       "results (3).pdf"},
      {"a gap is used", "results.pdf", {"results.pdf", "results (2).pdf"}, "results (1).pdf"},
      {"no extension", "README", {"README"}, "README (1)"},
      {"the last dot starts the extension", "a.tar.gz", {"a.tar.gz"}, "a.tar (1).gz"},
      {"other scripts", "\xe6\x88\x90.pdf", {"\xe6\x88\x90.pdf"}, "\xe6\x88\x90 (1).pdf"},
      {"every number taken", "a.txt", all_taken, std::nullopt},
  };
  for (const UniqueCase& c : cases) {
    std::vector<std::string> asked;
    // The callback answers as a folder with these files would and records each question, so the
    // order of asking can be checked.
    const auto taken = [&](std::string_view name) {
      asked.emplace_back(name);
      return c.existing.count(std::string(name)) > 0;
    };
    EXPECT_EQ(unique_download_name(c.name, taken), c.expected) << c.what;
    // Reading the front of an empty vector is undefined, so the test must stop here if nothing was
    // asked.
    ASSERT_FALSE(asked.empty()) << c.what;
    EXPECT_EQ(asked.front(), c.name) << c.what << ": the name itself is asked about first";
  }
}

TEST(DownloadFileNameTest, ThePartialNameSitsBesideTheFinalOne) {
  EXPECT_EQ(partial_download_name("results.pdf"), "results.pdf.part");
  EXPECT_EQ(partial_download_name("results (1).pdf"), "results (1).pdf.part");
}

}  // namespace
}  // namespace quillmere
