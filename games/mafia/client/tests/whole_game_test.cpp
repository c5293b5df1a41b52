// Ten players and a moderator play to a win by clicks, against the real server and voice relay.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/mafia/client/table/table_screen.h"
#include "games/mafia/model/game.h"
#include "platform/audio/null_sink.h"
#include "platform/log/log_capture.h"
#include "services/voice/voice_relay.h"
#include "testing/app/test_app.h"

namespace pelmix::mafia {
namespace {

using Players = std::vector<TestPlayer*>;

constexpr int PlayerCount = 10;
constexpr int FirstPlayerSeat = 2;

TableState& TableOf(TestPlayer& player) {
    return static_cast<MafiaGameUI_Manager&>(*player.Client.Games().TableOf(MafiaTypeKey)).State;
}

QString SeatOf(const TestPlayer& player, const char* part) {
    return "seat:" + ToQt(player.Id()) + "/" + part;
}

class WholeGame : public testing::Test {
protected:
    TestServer::Options ServerOptions() {
        return {.Configure = [this](ServerSettings& settings) {
            settings.Rooms.VoiceEndpoints = {fmt::format("127.0.0.1:{}", relay.Port())};
        }};
    }

    void Act(TestPlayer& player, RoomActionType action, int seat = 0) {
        player.Client.SendDataToServer(Net_UpdateRoom{
            .ActionType = action, .Profile = player.Client.MyProfile, .roomid = roomId, .PlayerNumber = seat});
    }

    void SitDownAndStart() {
        std::vector<Rolls> roles{Rolls::Godfather, Rolls::OrdinaryMafia, Rolls::Doctor};
        roles.resize(PlayerCount, Rolls::OrdinaryCitizen);
        god.Client.RoomBrowser().SubmitRoom({.MafiaSenario = {.Rolls = roles},
                                             .roomType = MafiaTypeKey,
                                             .PlayerGameCapacity = FirstPlayerSeat + PlayerCount});
        ASSERT_TRUE(WaitUntil([&] { return god.Client.MyRoomUser(); }));
        roomId = god.Client.MyRoom.room.Roomid;
        Act(god, RoomActionType::SetSeat, 0);
        Act(god, RoomActionType::SetReady);
        for (int i = 0; i < PlayerCount; ++i) {
            TestPlayer& player = *players.emplace_back(&app.Join(fmt::format("بازیکن {}", i)));
            Act(player, RoomActionType::AddToRoom);
            Act(player, RoomActionType::SetSeat, FirstPlayerSeat + i);
            Act(player, RoomActionType::SetReady);
        }
        ASSERT_TRUE(WaitUntil(
            [&] { return std::ranges::count(god.Client.MyRoom.users, true, &SessionUser::IsReady) > PlayerCount; }));
        Act(god, RoomActionType::StartGame);
        for (TestPlayer* player : players) Arrive(*player);
        Arrive(god);
    }

    void Arrive(TestPlayer& player) {
        ASSERT_TRUE(WaitUntil([&] { return !TableOf(player).activedProfiles.empty(); }));
        player.Client.Pop().TimerWindowse.Hide();
    }

    // Long enough for a slow machine to get through its clicks.
    void LengthenTimers() {
        god.Click("action:godMenu");
        god.Click("godMenu/timers");
        for (const char* timer : {"timers/speech", "timers/vote", "timers/night"}) god.ClickAt(timer, {0.01, 0.5});
        god.Click("timers/send");
    }

    void HurryTo(Times phase, const TestPlayer* floor = nullptr) {
        app.HurryUntil([&] { return TableOf(god).gameTime == phase && (!floor || TableOf(god).Nobat == floor->Id()); });
    }

    TestPlayer& Holder(const std::function<bool(TestPlayer&)>& test) {
        const auto found = std::ranges::find_if(players, [&](TestPlayer* player) { return test(*player); });
        if (found == players.end()) throw std::runtime_error("There is no such player");
        return **found;
    }
    TestPlayer& Holder(Rolls role) {
        return Holder([&](TestPlayer& player) { return TableOf(player).MyRoll == role; });
    }

    void TalkThroughTheDay(int speakers) {
        std::string last;
        for (int turn = 0; turn < speakers; ++turn) {
            const TableState& table = TableOf(god);
            app.HurryUntil(
                [&] { return table.gameTime == Times::Day && table.Nobat != last && table.GetProfile(table.Nobat); });
            last = table.Nobat;
            Holder([&](TestPlayer& player) { return player.Id() == last; }).Click("action:next");
        }
    }

    // While the speaker is heard by the listener, none of the others hears anybody.
    void ExpectOnlyHeardBy(const TestPlayer& speaker, TestPlayer& listener, const Players& others) {
        const auto voices = [](TestPlayer& player) { return player.App.Voice.Connection.RemoteSpeakers(); };
        std::list<NullSink> speakers;
        speakers.emplace_back(listener.App.Audio, app.Server.Time(), app.Main);
        for (TestPlayer* other : others) speakers.emplace_back(other->App.Audio, app.Server.Time(), app.Main);
        EXPECT_TRUE(WaitUntil([&] {
            return voices(listener) == std::vector{speaker.Id()} &&
                   std::ranges::all_of(others, [&](TestPlayer* other) { return voices(*other).empty(); });
        }));
    }

    LogCapture log;
    // The relay's clock is never hurried, so it takes the tickets for younger than they are.
    SystemClock relayClock;
    ThreadPool threads{1};
    VoiceRelay relay{{"127.0.0.1", 0}, TicketSigner(relayClock, TestServer::TicketSecret), relayClock, threads};
    TestApp app{ServerOptions()};
    TestPlayer& god = app.Join("ناظر");
    Players players;
    std::string roomId;
};

TEST_F(WholeGame, TheCityWins) {
    TestPlayer& guest = app.Join("مهمان");
    ASSERT_NO_FATAL_FAILURE(SitDownAndStart());
    for (TestPlayer* player : players) {
        const TableState& table = TableOf(*player);
        for (const ProfileShower& seat : table.activedProfiles)
            EXPECT_EQ(seat.myRoll,
                      table.IsMe(seat.userId) ? TableOf(god).GetProfile(seat.userId)->myRoll : Rolls::None);
    }
    TestPlayer& godfather = Holder(Rolls::Godfather);
    TestPlayer& henchman = Holder(Rolls::OrdinaryMafia);
    TestPlayer& doctor = Holder(Rolls::Doctor);
    TestPlayer& citizen = Holder(Rolls::OrdinaryCitizen);
    LengthenTimers();
    TalkThroughTheDay(PlayerCount);

    HurryTo(Times::Night);
    guest.Client.SendDataToServer(Net_Follow{.RoomID = roomId, .SenderUserID = guest.Id()});
    Arrive(guest);
    EXPECT_EQ(guest.TextOf("myRole"), "بیننده");
    EXPECT_EQ(guest.TextOf("caption"), "شب");
    godfather.Press("talk");
    ExpectOnlyHeardBy(godfather, henchman, {&citizen, &doctor, &guest});
    godfather.Release();
    god.Click(SeatOf(citizen, "tap"));
    god.Click("godSeatMenu/call");
    ExpectOnlyHeardBy(god, citizen, {&godfather, &doctor, &guest});
    ExpectOnlyHeardBy(citizen, god, {&godfather, &doctor, &guest});

    TalkThroughTheDay(PlayerCount);
    Players town = players;
    std::erase_if(town, [](TestPlayer* player) { return TableOf(*player).IsMafia(); });
    town.resize(GetMinVotCount(PlayerCount));
    for (const Times vote : {Times::VottingTime, Times::VottingForRemovePlayer}) {
        HurryTo(vote, &henchman);
        for (TestPlayer* voter : town) {
            const TableState& table = TableOf(*voter);
            ASSERT_TRUE(WaitUntil([&] { return table.gameTime == vote && table.Nobat == henchman.Id(); }));
            voter->Click("action:vote");
        }
        god.WaitFor(SeatOf(henchman, vote == Times::VottingTime ? "rope" : "coffin"));
        HurryTo(vote == Times::VottingTime ? Times::DefenseTime : Times::Vasiat, &henchman);
        henchman.Click("action:next");
    }

    HurryTo(Times::Night);
    ASSERT_TRUE(WaitUntil([&] { return TableOf(doctor).gameTime == Times::Night; }));
    doctor.Click(SeatOf(citizen, "tap"));
    god.WaitFor(ToQt("arrow:" + doctor.Id() + ">" + citizen.Id()));

    const std::string device = doctor.Client.MyProfile.Name;
    app.Close(doctor);
    TestPlayer& returned = app.Open(device);
    app.HurryUntil([&] { return !TableOf(returned).activedProfiles.empty(); });
    EXPECT_EQ(TableOf(returned).MyRoll, Rolls::Doctor);
    returned.WaitFor(SeatOf(henchman, "dead"));

    HurryTo(Times::Day);
    god.Click(SeatOf(godfather, "tap"));
    god.Click("godSeatMenu/kill");
    app.HurryUntil([&] { return citizen.IsShown("endGame/=شهر برنده شد"); });
    citizen.SavePicture("mafia-real-result");
    app.HurryUntil([&] { return !citizen.IsShown("mafia"); });
}

}  // namespace
}  // namespace pelmix::mafia
