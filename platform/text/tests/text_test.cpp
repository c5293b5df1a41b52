#include <gtest/gtest.h>

#include "platform/text/encoding.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"

namespace pelmix {
namespace {

TEST(Unicode, CountsUtf16UnitsAndNeverSplitsACharacter) {
    const std::string text = "aس😀";
    EXPECT_EQ(Utf16Length(text), 4u);
    EXPECT_EQ(Utf16Prefix(text, 3), "aس");
    EXPECT_EQ(Utf16Prefix(text, 4), text);
    EXPECT_EQ(Utf8Prefix(text, 2), "a");
    EXPECT_EQ(Trim("\u00a0\t س ل \n"), "س ل");
}

TEST(Numbers, TakeTheWholeTextAndRoundHalvesToEven) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* text : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
    for (const char* text : {"nan", "inf", "1,5"}) EXPECT_FALSE(ParseDouble(text)) << text;
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    EXPECT_EQ(RoundToInt(1e30), INT_MAX);
}

TEST(Encoding, MatchesTheStandards) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
        EXPECT_EQ(FromBase64Url(ToBase64Url(bytes)), bytes);
    }
    for (const char* text : {"Zg", "Z===", "Zg=a", "Z*8="}) EXPECT_FALSE(FromBase64(text)) << text;
    EXPECT_EQ(PercentEncode("a/ب ~"), "a%2F%D8%A8%20~");
    EXPECT_EQ(PercentDecode("%2F%zz%2"), "/%zz%2");
}

}  // namespace
}  // namespace pelmix
