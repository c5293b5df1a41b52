/*
 * Checks that DateTime returns the text it was parsed from, refuses malformed text, and measures
 * by the instant while the calendar day stays local.
 */
#include "platform/async/date_time.h"

#include <gtest/gtest.h>

namespace pelmix {
namespace {

TEST(DateTime, KeepsItsKindAndItsFractionAsText) {
    for (const char* text : {"0001-01-01T00:00:00", "2024-02-29T23:59:59.9999999Z", "2025-03-20T00:30:05.25+03:30",
                             "1969-12-31T10:00:00-08:00", "9999-12-31T23:59:59.9999999"}) {
        EXPECT_EQ(DateTime::Parse(text).value().ToString(), text);
    }
    for (const char* text : {"", "2025-02-29", "2025-1-1", "2025-01-01T24:00:00", "2025-01-01T10:00:00Zx"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, CountsByTheInstant) {
    const DateTime tehran = DateTime::Parse("2025-03-20T00:30:00+03:30").value();
    EXPECT_EQ(tehran.ToUtc().ToString(), "2025-03-19T21:00:00Z");
    EXPECT_EQ(tehran.UnixSeconds(), 1'742'418'000);
    EXPECT_EQ(tehran - tehran.Date(), 30min);
    // Thursday, the local day: in UTC it is still Wednesday, since 00:30 less 3:30 is 21:00 the
    // day before.
    EXPECT_EQ(tehran.DayOfWeek(), 4);
    EXPECT_GT(tehran - DateTime(), std::chrono::years(200)) << "a distance from \"never\" must not overflow";
}

}  // namespace
}  // namespace pelmix
