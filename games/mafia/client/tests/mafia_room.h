// A Mafia room on the real server and voice relay, with its moderator, and what the tests by clicks do in it.
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "apps/testbed/test_app.h"
#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/mafia/client/table/table_screen.h"
#include "games/mafia/model/game.h"
#include "platform/log/log_capture.h"
#include "services/voice/voice_relay.h"

namespace pelmix::mafia {

using Players = std::vector<TestPlayer*>;

// Seats 0 and 1 are not for players: the moderator takes 0, and 1 stays empty. Five roles
// therefore make a room of 7.
inline constexpr int FirstPlayerSeat = 2;

inline MafiaTable& ScreenOf(TestPlayer& player) {
    return static_cast<MafiaTable&>(*player.Client.Games().TableOf(MafiaTypeKey));
}

// Gives the client's live state, not a copy, so a reference taken once can be read again in a
// wait's condition.
inline TableState& TableOf(TestPlayer& player) {
    return ScreenOf(player).State;
}

inline QString SeatOf(const TestPlayer& player, const char* part) {
    return "seat:" + ToQt(player.Id()) + "/" + part;
}

class MafiaRoom : public testing::Test {
protected:
    // Asks the relay for the port it really got, so the relay must be running before the server is
    // configured.
    TestServer::Options ServerOptions() {
        return {.Configure = [this](ServerSettings& settings) {
            settings.Rooms.VoiceEndpoints = {fmt::format("127.0.0.1:{}", relay.Port())};
        }};
    }

    // Needs roomId, which SitDownAndStart fills in. The seat matters for SetSeat and stays 0
    // otherwise.
    void Act(TestPlayer& player, RoomActionType action, int seat = 0) {
        player.Client.SendDataToServer(Net_UpdateRoom{
            .ActionType = action, .Profile = player.Client.MyProfile, .roomid = roomId, .PlayerNumber = seat});
    }

    // One player for each role, who come in after the moderator.
    void SitDownAndStart(const std::vector<Rolls>& roles) {
        const int count = static_cast<int>(roles.size());
        god.Client.RoomBrowser().SubmitRoom({.MafiaSenario = {.Rolls = roles},
                                             .roomType = MafiaTypeKey,
                                             .PlayerGameCapacity = FirstPlayerSeat + count});
        // The room exists once the server has answered; its id cannot be read before that. A
        // failed ASSERT leaves just this function, so tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitUntil([&] { return god.Client.MyRoomUser(); }));
        roomId = god.Client.MyRoom.room.Roomid;
        Act(god, RoomActionType::SetSeat, 0);
        Act(god, RoomActionType::SetReady);
        for (int i = 0; i < count; ++i) {
            TestPlayer& player = *players.emplace_back(&app.Join(fmt::format("بازیکن {}", i)));
            Act(player, RoomActionType::AddToRoom);
            Act(player, RoomActionType::SetSeat, FirstPlayerSeat + i);
            Act(player, RoomActionType::SetReady);
        }
        // More than count, because the moderator is ready too: with five roles this waits for six.
        // Starting sooner could reach the server before the last player is ready.
        ASSERT_TRUE(WaitUntil(
            [&] { return std::ranges::count(god.Client.MyRoom.users, true, &SessionUser::IsReady) > count; }));
        Act(god, RoomActionType::StartGame);
        for (TestPlayer* player : players) Arrive(*player);
        Arrive(god);
    }

    void Arrive(TestPlayer& player) {
        // Seats on the table are the sign that the game has reached this client.
        ASSERT_TRUE(WaitUntil([&] { return !TableOf(player).activedProfiles.empty(); }));
        player.Client.Pop().TimerWindowse.Hide();
    }

    // Long enough for a slow machine to get through its clicks.
    void LengthenTimers() {
        god.Click("action:godMenu");
        god.Click("godMenu/timers");
        // Clicks close to one end of each control, at half its height. Sending comes last, so that
        // it carries all three.
        for (const char* timer : {"timers/speech", "timers/vote", "timers/night"}) god.ClickAt(timer, {0.01, 0.5});
        god.Click("timers/send");
    }

    // Goes by the moderator's table alone. Another client may get the step a little later, so a
    // test that goes on to use it waits for that one as well.
    void HurryTo(Times phase, const TestPlayer* floor = nullptr) {
        app.HurryUntil([&] { return TableOf(god).gameTime == phase && (!floor || TableOf(god).Nobat == floor->Id()); });
    }

    // Gives the first match in the order of joining, so for a role that several hold it is always
    // the same player. It throws when none fits, as a reference cannot be empty.
    TestPlayer& Holder(const std::function<bool(TestPlayer&)>& test) {
        const auto found = std::ranges::find_if(players, [&](TestPlayer* player) { return test(*player); });
        if (found == players.end()) throw std::runtime_error("There is no such player");
        return **found;
    }
    // Asks each player's own table, so tests need not assume that roles are dealt in the order of
    // the seats.
    TestPlayer& Holder(Rolls role) {
        return Holder([&](TestPlayer& player) { return TableOf(player).MyRoll == role; });
    }

    // Gives the last speaker, who has handed the floor on.
    std::string TalkThroughTheDay(int speakers) {
        std::string last;
        for (int turn = 0; turn < speakers; ++turn) {
            const TableState& table = TableOf(god);
            // Without the comparison with `last`, the next turn could find the same speaker before
            // his handing on has arrived and click for him twice. The profile check passes over
            // moments when nobody seated has the floor.
            app.HurryUntil(
                [&] { return table.gameTime == Times::Day && table.Nobat != last && table.GetProfile(table.Nobat); });
            // A copy, since the table's own value changes as soon as the floor moves.
            last = table.Nobat;
            Holder([&](TestPlayer& player) { return player.Id() == last; }).Click("action:next");
        }
        return last;
    }

    // The order of these members matters. The log is set up first to catch what the others write,
    // the relay comes after the clock and threads it uses, and the app after the relay whose port
    // it needs.
    LogCapture log;
    // The relay's clock is never hurried, so it takes the tickets for younger than they are.
    SystemClock relayClock;
    ThreadPool threads{1};
    // Port 0 lets the system choose a free one. The secret is the test server's own, so that the
    // relay accepts the tickets it signs.
    VoiceRelay relay{{"127.0.0.1", 0}, TicketSigner(relayClock, TestServer::TicketSecret), relayClock, threads};
    TestApp app{ServerOptions()};
    // Joins while the fixture is built, and is not among `players`, so Holder never finds him.
    TestPlayer& god = app.Join("ناظر");
    Players players;
    std::string roomId;
};

}  // namespace pelmix::mafia
