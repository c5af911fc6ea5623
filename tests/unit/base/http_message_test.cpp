#include "base/http_message.h"

#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "unit/case_names.h"

namespace quillmere {
namespace {

TEST(FindHeader, MatchesNamesWithoutRegardToCaseAndTakesTheFirst) {
  // The last two names differ only in case, so a lookup of "Shell-Callback" fits both and must
  // give "1". "Content-Typ" below shows that a prefix of a name is not enough.
  const HeaderList headers{{"Content-Type", "a"}, {"shell-callback", "1"}, {"SHELL-CALLBACK", "2"}};
  EXPECT_EQ(find_header(headers, "content-type"), "a");
  EXPECT_EQ(find_header(headers, "Shell-Callback"), "1");
  EXPECT_EQ(find_header(headers, "Origin"), std::nullopt);
  EXPECT_EQ(find_header(headers, "Content-Typ"), std::nullopt);
}

struct PlainTextCase {
  int status;
  std::string text;
};

// Its fields, for gtest's report of a failing case (raw bytes otherwise).
void PrintTo(const PlainTextCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::make_tuple(c.status, c.text));
}

class PlainTextResponse : public testing::TestWithParam<PlainTextCase> {};

TEST_P(PlainTextResponse, CarriesTheStatusTheTextAndOnlyItsType) {
  const HttpResponse response = plain_text_response(GetParam().status, GetParam().text);
  EXPECT_EQ(response.status, GetParam().status);
  // The whole list is compared, so an added header fails the test as well.
  EXPECT_EQ(response.headers, (HeaderList{{"Content-Type", "text/plain"}}));
  EXPECT_EQ(std::string(response.body.begin(), response.body.end()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlainTextResponse,
                         testing::Values(PlainTextCase{500, "the answer could not be made"},
                                         PlainTextCase{405, "only POST and OPTIONS are allowed"},
                                         PlainTextCase{500, ""},
                                         PlainTextCase{500, std::string("a\0\xFF", 3)}),
                         CaseNames(&PlainTextCase::status, &PlainTextCase::text));

}  // namespace
}  // namespace quillmere
