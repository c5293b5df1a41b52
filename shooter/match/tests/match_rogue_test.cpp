/*
 * Runs a server and several clients together, lets one client claim things that are the server's
 * to decide, and checks the outcome on the other clients and in the log. The match fixture adds
 * players, opens a room and starts the match; a test then acts through a client's chat panel or
 * sends hand-made tables on its transport. Until polls for a change that must come, while RunFor
 * lets time pass so that an unwanted change has a chance to show. The rules for scene names and
 * chat lines are also checked directly, without a match.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/log_capture.h"
#include "shooter/core/extensions.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/waiting_room.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

// Teams are read from the clients' managers after the spawn, so a test asks for a mate or an enemy
// instead of relying on the order of joining.
class MatchRogueTest : public MatchTest {
protected:
    // Three players in a running match: two of them on one team.
    void SetUp() override {
        for (const char* nick : {"Dara", "Bahar", "Cyrus"}) AddPlayer(nick);
        OpenRoom(SangarRoom(50));
        StartMatch();
        // The helpers below compare teams, which makes sense once everybody has spawned. A failed
        // assertion here also keeps the test body from running.
        ASSERT_TRUE(Until([&] {
            for (auto& player : players) {
                if (!player->Manager().LocalPlayer) return false;
            }
            return true;
        }));
    }
    // This is the panel's live list, not a copy: a line seen earlier may since have been pushed
    // out by newer ones.
    std::vector<std::string>& Lines(MatchPlayer& player) { return player.match.Host().Chat()->messages; }
    bool HasLine(MatchPlayer& player, const std::string& line) {
        return std::ranges::find(Lines(player), line) != Lines(player).end();
    }
    // Null when nobody else shares the team, so a caller has to check before using it.
    MatchPlayer* Mate(MatchPlayer& of) {
        for (auto& player : players) {
            if (player.get() != &of && player->Manager().LocalTeam() == of.Manager().LocalTeam()) return player.get();
        }
        return nullptr;
    }
    // The player asked about needs no skipping here, since his team never differs from itself.
    MatchPlayer* Enemy(MatchPlayer& of) {
        for (auto& player : players) {
            if (player->Manager().LocalTeam() != of.Manager().LocalTeam()) return player.get();
        }
        return nullptr;
    }
};

TEST_F(MatchRogueTest, ChatLinesGoThroughTheServerWhichStampsAndRoutesThem) {
    MatchPlayer& dara = *players[0];
    MatchPlayer* mate = Mate(dara);
    MatchPlayer* enemy = Enemy(dara);
    ASSERT_TRUE(mate && enemy);

    dara.match.Host().Chat()->SetChat("salam");
    ASSERT_TRUE(Until([&] {
        for (auto& player : players) {
            if (!HasLine(*player, "[ALL] [Dara]:salam")) return false;
        }
        return true;
    }));

    auto* chat = dara.match.Host().Chat();
    chat->messageTarget = MessageTarget::Team;
    // The tags are stripped on the way, so the line expected below is the bare "flank left".
    chat->SetChat("<color=#ff0000>flank</color> left");
    ASSERT_TRUE(Until([&] { return HasLine(*mate, "[TEAM] [Dara]:flank left"); }));
    // The mate's copy has arrived by now. The extra half second gives a wrongly routed copy time
    // to reach the enemy, so the check for its absence is not merely early.
    RunFor(0.5);
    EXPECT_TRUE(HasLine(dara, "[TEAM] [Dara]:flank left"));
    EXPECT_FALSE(HasLine(*enemy, "[TEAM] [Dara]:flank left"));

    // A line that names someone else as its sender, aims at the enemy team and runs on for 5,000 characters.
    LogCapture log;
    // This table goes straight to the transport and so passes by the sender's own panel: what
    // arrives has been named, routed and cut by the server.
    PropertyTable forged;
    forged.Set("sender", enemy->Actor());
    forged.Set("target", static_cast<int32_t>(MessageTarget::Team));
    forged.Set("chat", std::string(5000, 'x'));
    dara.session->Transport.SendEvent(EventCode::ChatEvent, forged);
    dara.session->Transport.SendEvent(EventCode::ChatEvent, forged);
    // The limit counts the text alone, not the prefix. The prefix carries Dara's name although the
    // table named the enemy as sender.
    const std::string cut = "[TEAM] [Dara]:" + std::string(MaxChatCharacters, 'x');
    ASSERT_TRUE(Until([&] { return HasLine(*mate, cut); }));
    RunFor(0.5);
    // Equal lines are not merged: two sends give two entries, while the log below mentions the
    // actor once for both.
    EXPECT_EQ(std::ranges::count(Lines(*mate), cut), 2);
    for (const std::string& line : Lines(*enemy)) EXPECT_EQ(line.find("xxxx"), std::string::npos) << line;
    EXPECT_EQ(log.Count(fmt::format("Dropped code 105 from actor {}", dara.Actor())), 1);

    // The panel keeps seven lines, and fades out five seconds after the last.
    for (int i = 0; i < 8; ++i) chat->SetChat(fmt::format("line {}", i));
    ASSERT_TRUE(Until([&] { return HasLine(*mate, "[TEAM] [Dara]:line 7"); }));
    EXPECT_EQ(Lines(*mate).size(), 7u);
    EXPECT_EQ(Lines(*mate).front(), "[TEAM] [Dara]:line 1");
    EXPECT_EQ(mate->match.Host().Chat()->ChatText.substr(0, 21), "[TEAM] [Dara]:line 1\n");
    RunFor(1);
    EXPECT_FLOAT_EQ(mate->match.Host().Chat()->PanelAlpha(), 1);
    // Together with the second above this makes 7.5 seconds since the last line, enough for the
    // five seconds of waiting and the fade.
    RunFor(6.5);
    EXPECT_FLOAT_EQ(mate->match.Host().Chat()->PanelAlpha(), 0);
}

TEST_F(MatchRogueTest, TheServersCodesFromAClientChangeNothingAndAreLoggedOnce) {
    MatchPlayer& rogue = *players[0];
    MatchPlayer& other = *players[1];
    LogCapture log;
    // The clock runs down, so after the one second of RunFor below an undisturbed client shows
    // about one less than this.
    const float before = other.Clock().CurrentTime;
    // Sending everything twice is what gives the "logged once" check its meaning: a log line per
    // event would count 2.
    for (int i = 0; i < 2; ++i) {
        PropertyTable countdown;
        countdown.Set("c", 3);
        rogue.session->Transport.SendEvent(EventCode::CountdownEvent, countdown);
        PropertyTable state;
        state.Set("state", static_cast<int32_t>(MatchState::Finishing));
        rogue.session->Transport.SendEvent(EventCode::MatchStateEvent, state);
        PropertyTable flag;
        flag.Set("cmd", 2);
        flag.Set("team", 1);
        rogue.session->Transport.SendEvent(EventCode::CaptureOfFlagMode, flag);
        PropertyTable ready;
        ready.Set(std::string(Keys::WaitingState), 1);
        // The ready message names another player, so taking it at its word would put someone into
        // readyPlayers.
        ready.Set("playerID", other.Actor());
        rogue.session->Transport.SendEvent(EventCode::WaitingPlayerReadyEvent, ready);
        // A team's score is the server's to write.
        PropertyTable score;
        score.Set(std::string(Keys::Team1Score), 40);
        rogue.session->Network.SetRoomProperties(score);
    }
    RunFor(1);
    for (auto& player : players) {
        // The sender's own view is left out; what counts is what the others and the server hold.
        if (player.get() == &rogue) continue;
        EXPECT_EQ(player->Manager().GameMatchState, MatchState::Playing);
        EXPECT_EQ(player->Clock().TimeState, RoomTimeState::Started);
        EXPECT_EQ(player->match.WaitingRoom()->readyPlayers.size(), 0u);
        EXPECT_EQ(player->RoomInt(Keys::Team1Score), 0);
    }
    EXPECT_EQ(serverWorld.Service<zv_GameManager>().GameMatchState, MatchState::Playing);
    EXPECT_NEAR(other.Clock().CurrentTime, before - 1, 0.1);
    for (const int code : {120, 117, 102}) {
        EXPECT_EQ(log.Count(fmt::format("Dropped code {} from actor {}", code, rogue.Actor())), 1) << code;
    }
}

// A room whose scene is a path: neither the server nor a player loads anything, and each says so once.
class MatchPathRoomTest : public MatchTest {};

TEST_F(MatchPathRoomTest, ARoomWhoseSceneIsAPathLoadsNothing) {
    LogCapture log;
    AddPlayer("Dara");
    AddPlayer("Bahar");
    ZORVRoomInfo room = SangarRoom();
    room.sceneName = "../../levels/Sangar";
    // The server refuses such a room when it is asked for it.
    MatchPlayer& host = *players.front();
    // The lobby is asked directly because the awaited result is a failure text, not an open room.
    host.session->Lobby.RequestCreateRoom(room);
    ASSERT_TRUE(Until([&] { return !host.session->Lobby.LastJoinFailure().empty(); }));
    // One more second, so that a match starting late would still be caught by the checks below.
    RunFor(1);
    EXPECT_FALSE(serverMatch.Host().InMatch());
    for (auto& player : players) EXPECT_FALSE(player->match.Host().InMatch());
    EXPECT_EQ(log.Count("asked for the unknown scene '../../levels/Sangar'"), 1);
}

TEST(MatchSceneTest, OnlyAMapsSceneLoads) {
    // "Dust" is a well-formed name and fails just because it is not in this list; the entries with
    // dots or slashes are no plain names at all.
    const ShooterGameData data{.SceneNames = {"Sangar"}};
    EXPECT_TRUE(IsPlayableScene(data, "Sangar"));
    for (const char* bad : {"", "Dust", "../Sangar", "levels/Sangar", "C:\\Sangar", "Sangar.json"}) {
        EXPECT_FALSE(IsPlayableScene(data, bad)) << bad;
    }
    // With no list of scenes any plain name passes, but a path is still refused.
    EXPECT_FALSE(IsPlayableScene({}, "../../etc/passwd"));
    EXPECT_TRUE(IsPlayableScene({}, "Sangar"));
}

TEST(MatchChatTest, ALineIsPlainTextOfAtMostTwoHundredCharacters) {
    struct Case {
        std::string In, Out;
    };
    // A bracket pair counts as a tag by its form: "<b>" goes, "< b >" with its spaces stays. A
    // line of nothing but a tag becomes empty, and a line break turns into a space.
    const Case cases[] = {
        {"salam", "salam"},         {"<b>bold</b> and <size=40>big</size>", "bold and big"},
        {"a < b > c", "a < b > c"}, {"two\nlines", "two lines"},
        {"<color=#fff>", ""},       {std::string(300, 'y'), std::string(200, 'y')},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitizeChatLine(c.In), c.Out) << c.In;
    // Two hundred characters, not bytes: a Persian line keeps whole letters.
    std::string persian;
    for (int i = 0; i < 250; ++i) persian += "س";
    // In UTF-8 this letter takes two bytes, so 250 letters are 500 bytes and the 200 that are kept
    // make 400. A cut at 200 bytes would leave 100 letters.
    EXPECT_EQ(SanitizeChatLine(persian).size(), 200 * std::string("س").size());
}

}  // namespace
}  // namespace pelmix::shooter::testing
