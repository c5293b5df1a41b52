// IW as ten new players meet it: a room made and filled by clicks on a real server, then a game played by clicks
// along its main road: the introductions, the first night, two shots with their wills and the Doctor's question, the
// inquiry, a quiet day, and the night's vote that puts the last of the B side out.
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <map>

#include "client/core/game_hand_off.h"
#include "games/roles/iw/table/iw_game_manager.h"
#include "testing/app/test_app.h"

namespace pelmix::iw {
namespace {

using Players = std::vector<TestPlayer*>;

IW_GameManager& TableOf(const TestPlayer& player) {
    return static_cast<IW_GameManager&>(player.Client.Games().TableOf(GameKey)->Panel());
}

std::string RoleOf(const TestPlayer& player) {
    const auto& own = TableOf(player).MyInfo();
    return own ? std::string(own->Name) : std::string();
}

QString Seat(int number, const char* part) {
    return QString("seat%1/%2").arg(number).arg(part);
}

struct IronwardenGame : testing::Test {
    // Sara makes the room and sits; the others find it and sit; all get ready and Sara starts.
    void StartRoom() {
        TestPlayer& sara = *players.front();
        for (TestPlayer* player : players) player->Click("tile:ironwarden/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        const QString row = "room:" + ToQt(sara.App.Lobby.Room.RoomId());
        for (int seat = 1; seat < std::ssize(players); ++seat) {
            players[seat]->Click(row);
            players[seat]->Click("seat" + QString::number(seat));
            sara.WaitFor("seat" + QString::number(seat) + "/name");
        }
        for (TestPlayer* player : players) player->Click("setReady");
        // A full room of ready players may start by itself.
        app.HurryUntil([&] { return sara.IsShown("iwTable") || sara.CanClick("start"); });
        if (!sara.IsShown("iwTable")) sara.Click("start");
        for (TestPlayer* player : players) app.Await([&] { return player->IsShown("iwTable"); }, "the table");
        for (TestPlayer* player : players) app.Await([&] { return !RoleOf(*player).empty(); }, "the deal");
        for (TestPlayer* player : players) numbers[player] = TableOf(*player).MyNumber();
    }

    TestPlayer* WithRole(const std::string& role) {
        for (TestPlayer* player : players) {
            if (RoleOf(*player) == role) return player;
        }
        return nullptr;
    }
    bool Alive(const TestPlayer& player) {
        return !TableOf(*players.front()).LastInfo().Players[numbers[&player] - 1].IsDead;
    }

    // Dialogs that a player reads and closes; true when one was closed.
    static bool CloseDialogs(TestPlayer& player) {
        for (const char* button : {"closeHelp", "inquiry/closeInquiry", "okDialog", "doctorPanel/dontSave"}) {
            if (player.CanClick(button)) {
                player.Click(button);
                return true;
            }
        }
        return false;
    }

    // What the speaker does: the W shooters put the two B players out on the second day; all others end their
    // speech.
    bool Speak(TestPlayer& player, std::vector<TestPlayer*>& targets) {
        const IW_Game& game = TableOf(player).LastInfo();
        if (game.Nobat != player.Id() || !player.CanClick("menu/endTalk")) return false;
        const std::string role = RoleOf(player);
        const bool shooter = role == "Kertis" || role == "Partizan";
        if (shooter && !targets.empty() && player.CanClick("menu/shoot")) {
            player.Click("menu/shoot");
            TestPlayer& target = *targets.front();
            targets.erase(targets.begin());
            app.HurryUntil([&] { return player.CanClick(Seat(numbers[&target], "touch")); });
            if (!pictured.contains("shot")) {
                player.SavePicture("ironwarden-real-shooting");
                pictured.insert("shot");
            }
            player.Click(Seat(numbers[&target], "touch"));
            return true;
        }
        player.Click("menu/endTalk");
        return true;
    }

    TestApp app;
    Players players = [this] {
        Players people;
        for (int i = 0; i < PlayerCount; ++i)
            people.push_back(&app.Join(i == 0 ? "سارا" : fmt::format("بازیکن {}", i + 1)));
        return people;
    }();
    std::map<const TestPlayer*, int> numbers;
    std::set<std::string> pictured;
};

TEST_F(IronwardenGame, TenPlayersPlayTheMainRoadToTheWSidesWin) {
    StartRoom();
    TestPlayer& sara = *players.front();
    // Each view holds only one's own role: the roles are the ten of the game, each seen once.
    std::multiset<std::string> roles;
    for (TestPlayer* player : players) roles.insert(RoleOf(*player));
    EXPECT_EQ(roles.count("Partizan"), 2u);
    EXPECT_EQ(roles.count("Moshtari"), 2u);
    for (TestPlayer* player : players) {
        for (const PlayerIW& entry : TableOf(*player).LastInfo().Players) {
            if (entry.UserID != player->Id()) EXPECT_TRUE(entry.Name.Str().empty()) << "another's role is shown";
        }
    }
    TestPlayer* raienhart = WithRole("Raienhart");
    TestPlayer* gashtapo = WithRole("Gashtapo");
    TestPlayer* kesler = WithRole("Kesler");
    ASSERT_TRUE(raienhart && gashtapo && kesler);
    EXPECT_THAT(TableOf(*raienhart).LastInfo().GashtaposID,
                testing::UnorderedElementsAre(numbers[raienhart], numbers[gashtapo]));
    EXPECT_TRUE(TableOf(*kesler).LastInfo().GashtaposID.empty());

    std::vector<TestPlayer*> targets = {raienhart, gashtapo};
    bool sawInquiry = false, sawDoctor = false, sawWill = false;
    for (int step = 0; !sara.IsShown("endGame"); ++step) {
        bool acted = false;
        for (TestPlayer* player : players) {
            if (player->IsShown("inquiry") && !sawInquiry) {
                sawInquiry = true;
                player->SavePicture("ironwarden-real-inquiry");
            }
            if (player->CanClick("doctorPanel/dontSave") && !sawDoctor) {
                sawDoctor = true;
                player->SavePicture("ironwarden-real-doctor");
            }
            const IW_Game& game = TableOf(*player).LastInfo();
            if (game.Emergency && game.ShooterTargetID == numbers[player] && !player->Client.Voice().IsMuted())
                sawWill = true;
            acted = CloseDialogs(*player) || acted;
            acted = Speak(*player, targets) || acted;
            // At night everybody but the Kesler votes him out.
            const QString keslersSeat = Seat(numbers[kesler], "touch");
            if (game.Voting && player != kesler && player->CanClick(keslersSeat) &&
                !player->IsShown(Seat(numbers[kesler], "marks/target"))) {
                if (!pictured.contains("vote")) {
                    player->SavePicture("ironwarden-real-vote");
                    pictured.insert("vote");
                }
                player->Click(keslersSeat);
                acted = true;
            }
        }
        if (step == 3 && !pictured.contains("first")) {
            sara.SavePicture("ironwarden-real-first-day");
            pictured.insert("first");
        }
        // The windows draw what has come, and the game goes on.
        (void)WaitUntil([] { return false; }, 30ms);
        if (!acted) app.Skip(500ms);
        ASSERT_LT(step, 4000) << "the game never ends, in state " << TableOf(sara).LastInfo().State;
    }
    EXPECT_FALSE(Alive(*raienhart));
    EXPECT_FALSE(Alive(*gashtapo));
    EXPECT_TRUE(sawInquiry);
    EXPECT_TRUE(sawWill) << "the shot player never spoke his will";
    for (TestPlayer* player : players) {
        app.Await([&] { return player->IsShown("endGame"); }, "the end on every table");
        EXPECT_THAT(player->TextOf("endGame/endText"), testing::StartsWith("گروه نجات برنده شد"));
    }
    EXPECT_THAT(kesler->TextOf("endGame/endText"), testing::EndsWith("شما باختید"));
    sara.SavePicture("ironwarden-real-end");
    sara.Resize(360, 640);
    sara.SavePicture("ironwarden-real-end-small");
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("iwTable"); });
}

}  // namespace
}  // namespace pelmix::iw
