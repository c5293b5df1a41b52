#include "chat/kit/time_util.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <ctime>

namespace pelmix::TimeUtil {
namespace {

struct InTehran : testing::Test {
    InTehran() {
        qputenv("TZ", "<+0330>-3:30");
        tzset();
    }

    // One minute past midnight on Saturday, 2 Farvardin 1404.
    const DateTime now = *DateTime::Parse("2025-03-21T20:31:00Z");
};

TEST(Jalali, NewYearsFollowTheEquinox) {
    const std::pair<CivilTime, JalaliDate> cases[] = {
        {{1979, 2, 11}, {1357, 11, 22}}, {{2024, 3, 20}, {1403, 1, 1}},   {{2024, 9, 21}, {1403, 6, 31}},
        {{2024, 9, 22}, {1403, 7, 1}},   {{2025, 3, 20}, {1403, 12, 30}}, {{2025, 3, 21}, {1404, 1, 1}},
        {{2029, 3, 20}, {1408, 1, 1}},   {{2030, 3, 20}, {1408, 12, 30}},
    };
    for (const auto& [civil, jalali] : cases) EXPECT_EQ(TryJalali(DateTime::FromUtc(civil)), jalali) << jalali.Year;
    EXPECT_EQ(TryJalali(DateTime()), std::nullopt);
}

TEST_F(InTehran, DaysAreCountedByTheLocalCalendar) {
    struct Case {
        const char *Time, *LastSeen, *Day;
    };
    const Case cases[] = {
        {"2025-03-21T20:30:00Z", "۰۰:۰۰", "امروز"},
        {"2025-04-01T10:00:00+03:30", "۱۰:۰۰", "امروز"},
        {"2025-03-21T20:29:00", "دیروز", "دیروز"},
        {"2025-03-19T10:00:00Z", "۳ روز پیش", "چهارشنبه"},
        {"2025-03-15T10:00:00Z", "۷ روز پیش", "25 اسفند 1403"},
        {"2015-03-21T10:00:00Z", "۱۰۰۰ روز پیش", "1 فروردین 1394"},
        {"soon", "", ""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RelativeLastSeen(test.Time, now).Text, test.LastSeen);
        EXPECT_EQ(DayLabel(test.Time, now), test.Day);
    }
    EXPECT_TRUE(RelativeLastSeen(cases[0].Time, now).NumericLtr);
    EXPECT_EQ(DayLabel("2025-03-21T10:00:00Z", now + std::chrono::days(30)), "1 فروردین");
    EXPECT_FALSE(SameLocalDay(cases[0].Time, cases[2].Time));
    EXPECT_TRUE(SameLocalDay(cases[0].Time, "2025-03-22T12:00:00Z"));
}

TEST_F(InTehran, TimesAreLocalAndInPersianDigits) {
    EXPECT_EQ(ToListDate("2024-03-21T10:00:00Z"), "۱۴۰۳/۰۱/۰۲ ۱۳:۳۰");
    EXPECT_EQ(ToListDate("0001-01-01T00:00:00Z"), "");
    EXPECT_EQ(ToDisplay("2024-03-21T08:35:00Z", false), "۱۲:۰۵");
}

}  // namespace
}  // namespace pelmix::TimeUtil
