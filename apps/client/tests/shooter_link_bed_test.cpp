// A player's own line to his match server, cut and slowed where a person's fails: between his phone and the match
// server of an app room's match, while the other plays on a line that nothing troubles. Judged by what the windows
// show.
#include <gmock/gmock.h>

#include <regex>

#include "apps/testbed/bed_line.h"
#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

int Occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// Sara makes the app room and is handed its match first; Dara, who joins it, plays on a line of his phone's own. At
// the content's own length.
struct ShooterLinkBed : ShooterBed {
    ShooterLinkBed() : ShooterBed(true, WithJoinersLine{}) {}

    void HandOverToBoth(const QString& ping = {}) {
        MakeAppRoom(sara, {.Ping = ping});
        SitInAppRoom(dara, sara, 1);
        StartAppRoom(sara, {&sara, &dara});
    }

    // The ping that his HUD reads, none while it shows none.
    static std::optional<int> PingShown(BedPlayer& player) {
        if (!player.IsShown("matchHost/pingLabel")) return std::nullopt;
        static const std::regex shown(R"(PING: (\d+))");
        std::smatch match;
        const std::string text = player.TextOf("matchHost/pingLabel");
        return std::regex_match(text, match, shown) ? std::optional(std::stoi(match[1])) : std::nullopt;
    }

    // The line is cut until his phone gives its connection up and tries a new one, and mended then: at once, while
    // the match server may still hold his old connection, or after longer than the server waits for it (match time
    // passing on Sara's window meanwhile).
    void CutUntilHisPhoneTriesAgain(bool thenLonger) {
        const int before = line.Connections();
        line.Cut();
        AwaitLong([&] { return line.Connections() > before; }, "Dara's phone connecting again");
        if (thenLonger) EXPECT_FALSE(sara.UntilOnMatchClock(20s, [] { return false; }));
        line.Mend();
    }

    LogCapture log;
    BedLine& line = *joiners;
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
};

// Dara's line drops mid-match, three times: each time his phone comes back into the match as his own player, and both
// windows play on: Sara's minimap shows him when he fires, his shows her when she does. Sara's own connection is
// never ended by his drops.
TEST_F(ShooterLinkBed, ALinkCutMidMatchBringsHimBackIntoItAsHisOwnPlayer) {
    HandOverToBoth();
    ASSERT_EQ(line.Connections(), 1) << "his phone alone plays on his line";
    for (BedPlayer* player : {&sara, &dara}) AwaitArmed(*player);
    ASSERT_TRUE(FireIntoTheSky(sara, dara)) << "Dara's minimap shows Sara firing before the cut";
    for (const bool longer : {false, true, false}) {
        SCOPED_TRACE(longer ? "a long cut" : "a short cut");
        CutUntilHisPhoneTriesAgain(longer);
        AwaitArmed(dara);
        EXPECT_TRUE(dara.IsShown("matchHost/ammoPanel")) << "his window is in the match still";
        EXPECT_FALSE(dara.IsShown("externalGameLoadingScreen"));
        EXPECT_TRUE(FireIntoTheSky(dara, sara)) << "Sara's minimap shows him firing";
        EXPECT_TRUE(FireIntoTheSky(sara, dara)) << "his minimap shows Sara firing";
    }
    // The match servers write into the master's output.
    const std::string served = master.Process.Output();
    EXPECT_EQ(Occurrences(served, "[LiteNetLobby] Reconnected client"), 3) << served;
    EXPECT_EQ(log.Count("Lost the server: RemoteConnectionClose"), 0) << log.All();
    EXPECT_EQ(log.Count("Lost the server: Timeout"), 3) << "only Dara's phone lost its server, once a cut\n"
                                                        << log.All();
    dara.SavePicture("shooter-link-back");
}

// Dara stands still while his line slows above the room's limit of 100 ms: his HUD reads the slow round trip, marks
// it and warns of the kick, and the kick takes him out of the match to the shooter's lobby, whose pop-up says why.
// Sara, left alone, is back in the app's room.
TEST_F(ShooterLinkBed, APingAboveTheRoomsLimitIsWarnedOfAndBringsThePlayerToTheLobbysPopUp) {
    HandOverToBoth("100 ms");
    ASSERT_EQ(line.Connections(), 1) << "his phone alone plays on his line";
    AwaitLong([&] { return PingShown(dara).has_value(); }, "his ping on his HUD");
    EXPECT_LT(*PingShown(dara), 100) << "the line is quick before it slows";
    EXPECT_FALSE(dara.IsShown("matchHost/pingWarning"));

    line.Slow(600ms);
    AwaitLong([&] { return dara.IsShown("matchHost/pingWarning"); }, "the warning before the kick");
    EXPECT_EQ(dara.TextOf("matchHost/pingWarning"), "HIGH PING: OVER 100 MS YOU WILL BE TAKEN OUT OF THE ROOM");
    EXPECT_TRUE(dara.IsShown("matchHost/highPing"));
    EXPECT_GE(PingShown(dara).value_or(0), 100) << dara.TextOf("matchHost/pingLabel");
    dara.SavePicture("shooter-link-ping-warning");

    AwaitLong([&] { return dara.IsShown("shooterLobbyPage/kickPopup"); }, "the lobby's pop-up after the kick");
    EXPECT_FALSE(dara.IsShown("matchHost"));
    EXPECT_EQ(dara.TextOf("shooterLobbyPage/kickPopup/popupText"),
              "پینگ شما بیش از حدِ اتاق ماند و از بازی بیرون آمدید.");
    dara.SavePicture("shooter-link-ping-kick");
    dara.Click("shooterLobbyPage/kickPopup/popupClose");
    EXPECT_FALSE(dara.IsShown("shooterLobbyPage/kickPopup"));
    dara.WaitFor("shooterLobbyPage/play");
    AwaitLong([&] { return !sara.IsShown("matchHost") && sara.IsShown("seat0"); }, "Sara back in the room");
}

}  // namespace
}  // namespace pelmix
