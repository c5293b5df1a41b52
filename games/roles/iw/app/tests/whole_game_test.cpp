// IW as ten new players meet it: a room made and filled by clicks on a real server and voice relay, then a game played
// by clicks along its main road: the introductions, the first night, a private room, two shots with their wills and
// the Doctor's question, the inquiry, a quiet day, and the night's vote that puts the last of the B side out.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "apps/testbed/ear.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "games/roles/iw/table/iw_table.h"
#include "platform/log/log_capture.h"

namespace pelmix::iw {
namespace {

using Players = std::vector<TestPlayer*>;

IWTable& TableOf(const TestPlayer& player) {
    return static_cast<IWTable&>(player.Client.Games().TableOf(GameKey)->Panel());
}

std::string RoleOf(const TestPlayer& player) {
    const auto& own = TableOf(player).MyInfo();
    return own ? std::string(own->Name) : std::string();
}

QString Seat(int number, const char* part) {
    return QString("seat%1/%2").arg(number).arg(part);
}

bool IsShooter(const std::string& role) {
    return role == "Kertis" || role == "Partizan";
}

class WholeGame : public testing::Test {
protected:
    // Sara makes the room and sits; the others find it and sit; all get ready.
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
    TestPlayer& Number(int number) {
        return **std::ranges::find_if(players, [&](TestPlayer* player) { return numbers[player] == number; });
    }
    bool Alive(const TestPlayer& player) {
        return !TableOf(*players.front()).LastInfo().Players[numbers[&player] - 1].IsDead;
    }

    // Whether the listener's phone plays the speaker's voice, and nobody else's but those allowed.
    bool Hears(TestPlayer& listener, const TestPlayer& speaker) {
        const Ear ear(app, listener);
        return WaitUntil([&] {
            const std::vector<std::string> speakers = listener.App.Voice.Connection.RemoteSpeakers();
            return ear.Strength(TestPhone::VoiceHertz) > 0.3 && std::ranges::count(speakers, speaker.Id()) > 0;
        });
    }
    bool HearsNobodyBut(TestPlayer& listener, const std::set<std::string>& allowed) {
        for (const std::string& id : listener.App.Voice.Connection.RemoteSpeakers()) {
            if (!allowed.contains(id)) return false;
        }
        return true;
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

    void Picture(TestPlayer& player, const std::string& name) {
        if (pictured.insert(name).second) player.SavePicture(ToQt("iw-real-" + name));
    }

    // The first speaker of the second day takes a player who neither shoots nor is shot to a private room, where the
    // two hear each other and nobody else hears them.
    void PrivateRoom(TestPlayer& host) {
        TestPlayer* guest = nullptr;
        for (const char* role : {"Doctor", "Khalaban", "Moshtari"}) {
            for (TestPlayer* player : players) {
                if (!guest && player != &host && RoleOf(*player) == role) guest = player;
            }
        }
        host.Click("menu/room");
        app.HurryUntil([&] { return host.CanClick(Seat(numbers[guest], "touch")); });
        host.Click(Seat(numbers[guest], "touch"));
        app.HurryUntil([&] { return guest->IsShown("roomPanel") && host.IsShown("roomPanel"); });
        EXPECT_TRUE(Hears(*guest, host)) << "the guest does not hear the host";
        TestPlayer& outsider = **std::ranges::find_if(players, [&](TestPlayer* p) { return p != &host && p != guest; });
        EXPECT_FALSE(outsider.IsShown("roomPanel"));
        EXPECT_TRUE(HearsNobodyBut(outsider, {})) << "the private room is heard outside";
        app.HurryUntil([&] { return host.CanClick("roomPanel/close"); });
        Picture(host, "private-room");
        host.Click("roomPanel/close");
        roomDone = true;
    }

    // What the speaker does: on the second day the first opens a private room, the W shooters put the two B players
    // out, and all others end their speech.
    bool Speak(TestPlayer& player, std::vector<TestPlayer*>& targets) {
        const IW_Game& game = TableOf(player).LastInfo();
        if (game.Nobat != player.Id() || !player.CanClick("menu/endTalk")) return false;
        if (game.State == 3 && !roomDone && player.CanClick("menu/room")) {
            PrivateRoom(player);
            return true;
        }
        if (IsShooter(RoleOf(player)) && !targets.empty() && player.CanClick("menu/shoot")) {
            player.Click("menu/shoot");
            TestPlayer& target = *targets.front();
            targets.erase(targets.begin());
            app.HurryUntil([&] { return player.CanClick(Seat(numbers[&target], "touch")); });
            Picture(player, "shooting");
            player.Click(Seat(numbers[&target], "touch"));
            return true;
        }
        // The hurried clock may pass his turn on while his table is still drawing it: then another speaks.
        try {
            player.Click("menu/endTalk");
        } catch (const std::exception&) {
            return TableOf(player).LastInfo().Nobat != player.Id();
        }
        return true;
    }

    LogCapture log;
    VoiceRelayBed voice;
    TestApp app{voice.ServerOptions()};
    Players players = [this] {
        Players people;
        for (int i = 0; i < PlayerCount; ++i)
            people.push_back(&app.Join(i == 0 ? "سارا" : fmt::format("بازیکن {}", i + 1)));
        return people;
    }();
    std::map<const TestPlayer*, int> numbers;
    std::set<std::string> pictured;
    bool roomDone = false;
};

TEST_F(WholeGame, TenPlayersPlayTheMainRoadToTheWSidesWin) {
    StartRoom();
    TestPlayer& sara = *players.front();
    // Each view holds only one's own role: the roles are the ten of the game.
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

    // The first speaker of the introductions is heard, and only he.
    for (TestPlayer* player : players) app.HurryUntil([&] { return CloseDialogs(*player); });
    TestPlayer& first = Number(1);
    TestPlayer& second = Number(2);
    // The clock is hurried only until his turn has come: on a busy machine a hurried clock could end it before his
    // table has shown him the button.
    app.HurryUntil([&] { return TableOf(first).LastInfo().Nobat == first.Id(); });
    app.Await([&] { return first.CanClick("menu/endTalk"); }, "the first speaker's end of speech");
    EXPECT_TRUE(Hears(second, first)) << "the speaker is not heard";
    EXPECT_TRUE(HearsNobodyBut(second, {first.Id()}));
    Picture(second, "first-day");

    std::vector<TestPlayer*> targets = {raienhart, gashtapo};
    bool sawInquiry = false, sawWill = false;
    for (int step = 0; !sara.IsShown("endGame"); ++step) {
        bool acted = false;
        for (TestPlayer* player : players) {
            if (player->IsShown("inquiry")) Picture(*player, "inquiry");
            if (player->CanClick("doctorPanel/dontSave")) Picture(*player, "doctor");
            const IW_Game& game = TableOf(*player).LastInfo();
            // The inquiry's window shows for a few seconds, which a loaded machine may pass between two looks at it:
            // the table's record says that one was made.
            sawInquiry = sawInquiry || !game.Inquiries.empty();
            if (game.Emergency && game.ShooterTargetID == numbers[player] && !player->Client.Voice().IsMuted())
                sawWill = true;
            acted = CloseDialogs(*player) || acted;
            acted = Speak(*player, targets) || acted;
            // At night, once both shots have struck, everybody but the Kesler votes him out. A loaded machine may
            // pass a shooter's turn before his table shows him the gun: voting earlier would end the game at the
            // second shot, before any inquiry.
            const QString keslersSeat = Seat(numbers[kesler], "touch");
            if (game.Voting && !Alive(*raienhart) && !Alive(*gashtapo) && player != kesler &&
                player->CanClick(keslersSeat) && !player->IsShown(Seat(numbers[kesler], "marks/target"))) {
                Picture(*player, "vote");
                player->Click(keslersSeat);
                acted = true;
            }
        }
        // The windows draw what has come, and the game goes on.
        (void)WaitUntil([] { return false; }, 30ms);
        if (!acted) app.Skip(500ms);
        ASSERT_LT(step, 4000) << "the game never ends, in state " << TableOf(sara).LastInfo().State;
    }
    EXPECT_TRUE(roomDone);
    EXPECT_FALSE(Alive(*raienhart));
    EXPECT_FALSE(Alive(*gashtapo));
    EXPECT_TRUE(sawInquiry);
    EXPECT_TRUE(sawWill) << "the shot player never spoke his will";
    for (TestPlayer* player : players) {
        app.Await([&] { return player->IsShown("endGame"); }, "the end on every table");
        EXPECT_THAT(player->TextOf("endGame/endText"), testing::StartsWith("گروه نجات برنده شد"));
    }
    EXPECT_THAT(kesler->TextOf("endGame/endText"), testing::EndsWith("شما باختید"));
    sara.SavePicture("iw-real-end");
    sara.Resize(360, 640);
    sara.SavePicture("iw-real-end-small");
    app.HurryUntil([&] { return sara.IsShown("Room") && !sara.IsShown("iwTable"); });
}

}  // namespace
}  // namespace pelmix::iw
