// Ten players and a moderator play to a win by clicks, against the real server and voice relay.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/mafia/client/table/table_screen.h"
#include "games/mafia/model/game.h"
#include "platform/log/log_capture.h"
#include "services/voice/voice_relay.h"
#include "testing/app/ear.h"

namespace pelmix::mafia {
namespace {

using Players = std::vector<TestPlayer*>;

constexpr int PlayerCount = 10;
constexpr int FirstPlayerSeat = 2;

MafiaGameUI_Manager& ScreenOf(TestPlayer& player) {
    return static_cast<MafiaGameUI_Manager&>(*player.Client.Games().TableOf(MafiaTypeKey));
}

TableState& TableOf(TestPlayer& player) {
    return ScreenOf(player).State;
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

    // One player's phone, heard from now on.
    struct Hearing {
        Hearing(TestApp& app, TestPlayer& player) : Player(player), Sound(app, player) {}
        std::vector<std::string> Voices() const { return Player.App.Voice.Connection.RemoteSpeakers(); }

        TestPlayer& Player;
        Ear Sound;
    };

    // The table's cues are switched off, since one of them shares the microphones' pitch. Nothing has rendered the
    // phone's sound before, so what waited to be played is played out at once.
    TestPlayer& OnlyVoices(TestPlayer& player) {
        ScreenOf(player).SetSound(false);
        player.App.Cues.Stop();
        std::vector<float> waiting(5 * Mixer::SampleRate * Mixer::Channels);
        player.App.Audio.Render(waiting);
        return player;
    }

    // The speaker's voice sounds from the listeners' phones through the voice relay, and the others' phones stay
    // silent for a second longer.
    void ExpectHeard(const TestPlayer& speaker, const Players& listeners, const Players& others) {
        constexpr double Hertz = TestPhone::VoiceHertz;
        const std::string& name = speaker.Client.MyProfile.Name;
        std::list<Hearing> listening, deaf;
        for (TestPlayer* player : listeners) listening.emplace_back(app, OnlyVoices(*player));
        for (TestPlayer* player : others) deaf.emplace_back(app, OnlyVoices(*player));
        bool isQuiet = true;
        const auto listenToTheOthers = [&] {
            for (const Hearing& other : deaf) isQuiet &= other.Sound.Strength(Hertz) < 0.03 && other.Voices().empty();
        };
        const bool isHeard = WaitUntil([&] {
            listenToTheOthers();
            return std::ranges::all_of(listening, [&](const Hearing& listener) {
                return listener.Sound.Strength(Hertz) > 0.3 && listener.Voices() == std::vector{speaker.Id()};
            });
        });
        EXPECT_TRUE(isHeard) << name << " is not heard";
        const double until = listening.front().Sound.Seconds() + 1;
        EXPECT_TRUE(WaitUntil([&] {
            listenToTheOthers();
            return listening.front().Sound.Seconds() >= until;
        }));
        EXPECT_TRUE(isQuiet) << name << " is heard by somebody else too";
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
    // The Mafia talk in their room by night, where the moderator listens.
    const Players sleepers{&citizen, &doctor, &guest};
    for (TestPlayer* mafia : {&godfather, &henchman}) {
        mafia->Press("talk");
        ExpectHeard(*mafia, {mafia == &godfather ? &henchman : &godfather, &god}, sleepers);
        mafia->Release();
    }
    // The moderator's call is between the two of them.
    god.Click(SeatOf(citizen, "tap"));
    god.Click("godSeatMenu/call");
    ExpectHeard(god, {&citizen}, {&godfather, &henchman, &doctor, &guest});
    ExpectHeard(citizen, {&god}, {&godfather, &henchman, &doctor, &guest});
    // From there he goes back to the Mafia's room, and the citizen stays alone.
    god.Click("action:godMenu");
    god.Click("godMenu/callMafia");
    godfather.Press("talk");
    ExpectHeard(godfather, {&god}, sleepers);
    godfather.Release();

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
