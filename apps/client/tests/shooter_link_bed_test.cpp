// A player's own line to his match server, cut and slowed where a person's fails: between his phone and the match
// server, while the other plays on a line that nothing troubles. Judged by what the windows show.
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

// Sara plays on the bed's own line, Dara on a line of his phone's own, in a team match of the two without bots at
// the content's own length.
struct ShooterLinkBed : ShooterBed {
    ShooterLinkBed() : ShooterBed(true) {}

    void PlayMatch(const QString& ping = {}) {
        Seat(dara, MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false, .Ping = ping}));
        Start(sara);
        for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);
    }

    // The ping that his HUD reads, none while it shows none.
    static std::optional<int> PingShown(BedPlayer& player) {
        if (!player.IsShown("matchHost/pingLabel")) return std::nullopt;
        static const std::regex shown(R"(PING: (\d+))");
        std::smatch match;
        const std::string text = player.TextOf("matchHost/pingLabel");
        return std::regex_match(text, match, shown) ? std::optional(std::stoi(match[1])) : std::nullopt;
    }

    // The line stays cut for longer than either side waits for the other, so that both give the connection up; match
    // time passes on Sara's window meanwhile.
    void CutForAWhile() {
        const int before = line.Connections();
        line.Cut();
        EXPECT_FALSE(sara.UntilOnMatchClock(20s, [] { return false; }));
        line.Mend();
        AwaitLong([&] { return line.Connections() > before; }, "Dara's phone connecting again");
    }

    LogCapture log;
    BedLine line{master};
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara", line);
};

// Dara's line drops mid-match, twice: each time his phone comes back into the match as his own player, and both
// windows play on: Sara's minimap shows him when he fires, his shows her when she does. Sara's own connection is
// never ended by his drops.
TEST_F(ShooterLinkBed, ALinkCutMidMatchBringsHimBackIntoItAsHisOwnPlayer) {
    PlayMatch();
    for (BedPlayer* player : {&sara, &dara}) AwaitArmed(*player);
    ASSERT_TRUE(FireIntoTheSky(sara, dara)) << "Dara's minimap shows Sara firing before the cut";
    for (int cut = 1; cut <= 2; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        CutForAWhile();
        AwaitArmed(dara);
        EXPECT_TRUE(dara.IsShown("matchHost/ammoPanel")) << "his window is in the match still";
        EXPECT_TRUE(FireIntoTheSky(dara, sara)) << "Sara's minimap shows him firing";
        EXPECT_TRUE(FireIntoTheSky(sara, dara)) << "his minimap shows Sara firing";
        dara.SavePicture(QString("shooter-link-back-%1").arg(cut));
    }
    // The match servers write into the master's output.
    const std::string served = master.Process.Output();
    EXPECT_EQ(Occurrences(served, "[LiteNetLobby] Reconnected client"), 2) << served;
    EXPECT_EQ(log.Count("Lost the server: RemoteConnectionClose"), 0) << log.All();
    EXPECT_EQ(log.Count("Lost the server:"), 2) << "only Dara's phone lost its server, once a cut\n" << log.All();
}

// Dara stands still while his line slows above the room's limit of 100 ms: his HUD reads the slow round trip, marks
// it and warns of the kick, and the kick takes him to the shooter's lobby, whose pop-up says why. Sara plays on.
TEST_F(ShooterLinkBed, APingAboveTheRoomsLimitIsWarnedOfAndBringsThePlayerToTheLobbysPopUp) {
    PlayMatch("100 ms");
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
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "Sara plays on";
}

}  // namespace
}  // namespace pelmix
