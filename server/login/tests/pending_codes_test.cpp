#include "server/login/pending_codes.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix {
namespace {

using enum PendingCodes::Outcome;

struct Codes : testing::Test {
    VirtualLoop Time;
    PendingCodes Pending{Time};
};

TEST_F(Codes, ACodeIsGoodOnceAndForFourMinutes) {
    Pending.Add("first", "device", "1111");
    Pending.Add("second", "device", "2222");
    Time.Advance(4min - 1s);
    EXPECT_EQ(Pending.Add("first", "device", "3333"), AlreadySent);
    EXPECT_FALSE(Pending.Take("first", "2222"));
    EXPECT_TRUE(Pending.Take("first", "1111"));
    EXPECT_FALSE(Pending.Take("first", "1111"));

    Time.Advance(1s);
    EXPECT_FALSE(Pending.Take("second", "2222"));
    EXPECT_EQ(Pending.Add("second", "device", "4444"), Added);
}

TEST_F(Codes, TheFifthWrongTryDropsTheCode) {
    for (const int wrongTries : {4, 5}) {
        Pending.Add("number", "device", "1111");
        for (int i = 0; i < wrongTries; ++i) Pending.Take("number", "0000");
        EXPECT_EQ(Pending.Take("number", "1111").has_value(), wrongTries == 4);
    }
}

TEST_F(Codes, ADevicesSixthRequestWaitsForAPauseOf51Minutes) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Pending.Add(std::to_string(i), "device", "1111"), Added);
    for (int i = 0; i < 2; ++i) {
        Time.Advance(50min);  // A refused request starts the pause again.
        EXPECT_EQ(Pending.Add("sixth", "device", "1111"), TooManyRequests);
    }
    EXPECT_FALSE(Pending.Take("sixth", "1111"));
    Time.Advance(51min);
    EXPECT_EQ(Pending.Add("sixth", "device", "1111"), Added);
}

}  // namespace
}  // namespace pelmix
