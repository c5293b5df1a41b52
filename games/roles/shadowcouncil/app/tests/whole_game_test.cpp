// Five players and an overseer meet ShadowCouncil as new users do: a room made and filled by clicks in the lobby, a
// round played by clicks with a speaker heard over the voice relay, and the overseer ending the game.
#include <gtest/gtest.h>

#include "apps/testbed/ear.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "platform/log/log_capture.h"

namespace pelmix::shadowcouncil {
namespace {

using Players = std::vector<TestPlayer*>;

// Clear of the server's spacing of one request a player every half second.
constexpr Duration Spacing = 600ms;

ShadowCouncilTable& TableOf(TestPlayer& player) {
    return static_cast<ShadowCouncilTable&>(*player.Client.Games().TableOf(GameKey));
}

QString SeatOf(const TestPlayer& player, const char* part) {
    return ToQt("seat:" + player.Id() + "/" + part);
}

class WholeGame : public testing::Test {
protected:
    // The overseer makes the room and takes the first seat; the players sit from the third seat on.
    void StartRoom() {
        for (TestPlayer* person : Everybody()) person->Click("tile:shadowcouncil/rooms");
        overseer.Click("createRoom");
        overseer.Click("confirm");
        overseer.WaitFor("user:" + ToQt(overseer.Id()));
        overseer.Click("seat0");
        const QString row = "room:" + ToQt(overseer.App.Lobby.Room.RoomId());
        for (int i = 0; i < std::ssize(players); ++i) {
            const QString seat = "seat" + QString::number(OverseerSeats + i);
            players[i]->Click(row);
            players[i]->Click(seat);
            overseer.WaitFor(seat + "/name");
        }
        for (TestPlayer* person : Everybody()) person->Click("setReady");
        overseer.Click("start");
        for (TestPlayer* person : Everybody())
            app.Await([&] { return person->IsShown("shadowCouncilTable"); }, "the table");
    }

    Players Everybody() {
        Players everybody = players;
        everybody.insert(everybody.begin(), &overseer);
        return everybody;
    }

    // The one whose table has this panel open, once one has.
    TestPlayer& WhoSees(const std::string& panel) {
        TestPlayer* found = nullptr;
        app.HurryUntil([&] {
            for (TestPlayer* player : players) {
                if (TableOf(*player).IsOpen(panel)) found = player;
            }
            return found != nullptr;
        });
        return *found;
    }

    LogCapture log;
    VoiceRelayBed voice;
    TestApp app{voice.ServerOptions()};
    TestPlayer& overseer = app.Join("ناظر بازی");
    Players players = {&app.Join("سارا"), &app.Join("نیما"), &app.Join("رضا"), &app.Join("مینا"), &app.Join("امید")};
};

TEST_F(WholeGame, ARoundIsPlayedByClicksAndTheOverseerExecutesTheOverlord) {
    StartRoom();
    // Each player is shown his own role; the overseer none, and his tools instead.
    app.HurryUntil([&] { return players[0]->IsShown("role"); });
    players[0]->SavePicture("shadowcouncil-real-role");
    EXPECT_FALSE(overseer.IsShown("role"));
    EXPECT_TRUE(overseer.IsShown("moderator"));
    TestPlayer* overlord = nullptr;
    for (TestPlayer* player : players) {
        if (TableOf(*player).MyRole() == static_cast<int>(Role::Overlord)) overlord = player;
    }
    ASSERT_NE(overlord, nullptr);

    // The president nominates the first seat that he may.
    TestPlayer& president = WhoSees("chancellorSelection");
    TestPlayer* chancellor = nullptr;
    // The seats that he may name become tappable as the panel's choice reaches his table, a moment after it opens.
    app.Await(
        [&] {
            for (TestPlayer* player : players) {
                if (player != &president && president.CanClick(SeatOf(*player, "tap"))) chancellor = player;
                if (chancellor) return true;
            }
            return false;
        },
        "a seat that the president may name");
    ASSERT_NE(chancellor, nullptr);
    president.SavePicture("shadowcouncil-real-nominate");
    president.Click(SeatOf(*chancellor, "tap"));

    // A player asks for the floor and is heard by the others.
    TestPlayer& speaker = *players[president.Id() == players[0]->Id() ? 1 : 0];
    TestPlayer& listener = *players[president.Id() == players[2]->Id() ? 3 : 2];
    app.HurryUntil([&] { return speaker.CanClick("talk"); });
    speaker.Click("talk");
    app.Await([&] { return TableOf(speaker).property("micOpen").toBool(); }, "the floor");
    const Ear ear(app, listener);
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> speakers = listener.App.Voice.Connection.RemoteSpeakers();
        return ear.Strength(TestPhone::VoiceHertz) > 0.3 && std::ranges::count(speakers, speaker.Id()) > 0;
    })) << "the speaker is not heard";
    speaker.SavePicture("shadowcouncil-real-talk");
    app.Skip(Spacing);
    speaker.Click("talk");

    // Nobody else speaks; the president keeps his nominee and everybody votes yes.
    app.HurryUntil([&] { return president.IsShown("confirmChancellor/keep"); });
    president.Click("confirmChancellor/keep");
    for (TestPlayer* player : players) {
        app.HurryUntil([&] { return player->IsShown("election/yes"); });
        player->Click("election/yes");
    }
    listener.SavePicture("shadowcouncil-real-vote");
    app.HurryUntil([&] { return president.IsShown("rules/card0"); });
    president.SavePicture("shadowcouncil-real-discard");
    president.Click("rules/card0");
    app.HurryUntil([&] { return chancellor->IsShown("rules/card0"); });
    chancellor->Click("rules/card0");
    app.HurryUntil([&] { return listener.IsShown("fascistSlot0/lit") || listener.IsShown("liberalSlot0/lit"); });
    listener.SavePicture("shadowcouncil-real-enacted");

    // The overseer sees every role, then executes the Overlord.
    overseer.Click("moderator");
    overseer.Click("moderatorPanel/roles");
    app.HurryUntil([&] { return TableOf(overseer).property("rolesShown").toBool(); });
    overseer.SavePicture("shadowcouncil-real-overseer");
    overseer.Click(SeatOf(*overlord, "tap"));
    overseer.Click("playerManagement/kill");
    for (TestPlayer* player : players) {
        app.HurryUntil([&] { return player->IsShown("gameEnd"); });
        EXPECT_EQ(player->TextOf("gameEnd/result"), "لیبرال‌ها بردند");
        EXPECT_EQ(player->TextOf("gameEnd/reason"), "با اعدام رهبر");
    }
    listener.SavePicture("shadowcouncil-real-end");
    app.HurryUntil([&] { return !listener.IsShown("shadowCouncilTable"); });
    EXPECT_NE(listener.Client.MyRoom.roomStatus, RoomStatus::InGame);
}

}  // namespace
}  // namespace pelmix::shadowcouncil
