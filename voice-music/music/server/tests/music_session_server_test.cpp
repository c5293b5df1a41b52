/*
 * Checks who is given a music session, what its token says and how often a user may ask. The
 * issuer runs on virtual time, so minutes pass at once and expiry can be compared exactly.
 */
#include "voice-music/music/server/music_session_server.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/crypto/crypto.h"
#include "server/rooms/room_summary.h"

namespace pelmix {
namespace {

struct MusicSessions : testing::Test {
    MusicSessions() {
        // A quote and a line break in the id show whether the token's JSON is escaped.
        Room.Roomid = "a\"\n";
        Room.Modir = "1";
        Room.Members = {{"1"}, {"2", true}};
    }

    VirtualLoop Time;
    RoomSummary Room{RoomRecord(), ""};
    MusicSessionServer Issuer{{.Secret = "secret"}, Time};
};

TEST_F(MusicSessions, MakeTheModeratorTheDjAndKeepOutsidersOut) {
    const Net_MusicSession dj = Issuer.IssueSession(&Room, "1"), member = Issuer.IssueSession(&Room, "2");
    EXPECT_EQ(dj.ExpiresUnix, Time.UtcNow().UnixSeconds() + 300);
    // The quote comes out with a backslash, the line break as a space.
    EXPECT_EQ(OpenToken("secret", dj.Token),
              fmt::format(R"({{"u":"1","r":"a\" ","dj":1,"up":1,"x":{}}})", dj.ExpiresUnix));
    EXPECT_TRUE(member.Ok && !member.Dj && member.CanUpload);
    EXPECT_EQ(member.Reason, "not_room_owner");

    EXPECT_EQ(Issuer.IssueSession(&Room, "3").Reason, "not_in_room");
    EXPECT_EQ(Issuer.IssueSession(nullptr, "1").Token, "");
    EXPECT_EQ(MusicSessionServer({}, Time).IssueSession(&Room, "1").Reason, "unavailable");
    EXPECT_EQ(MusicSessionServer({.GloballyEnabled = false}, Time).IssueSession(&Room, "1").Reason, "disabled");
}

TEST_F(MusicSessions, AreASecondApartAndTenInFiveMinutes) {
    std::string granted;
    // Asks every half second: the tenth grant falls at 9 s, and 10 s is refused by the count
    // although the gap is long enough.
    for (int halfSecond = 0; halfSecond < 22; ++halfSecond, Time.Advance(500ms))
        granted += Issuer.IssueSession(&Room, "1").Ok ? '+' : '-';
    EXPECT_EQ(granted, "+-+-+-+-+-+-+-+-+-+---");
    // The loop ended at 11 s, so this is 299 s, the last second of the window; one more reaches
    // 300 s and opens a new one.
    Time.Advance(288s);
    EXPECT_EQ(Issuer.IssueSession(&Room, "1").Reason, "rate_limited");
    Time.Advance(1s);
    EXPECT_TRUE(Issuer.IssueSession(&Room, "1").Ok);
}

}  // namespace
}  // namespace pelmix
