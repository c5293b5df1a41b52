// Ten players and a moderator play to a win by clicks, against the real server and voice relay.
#include "apps/testbed/ear.h"
#include "games/mafia/client/tests/mafia_room.h"

namespace pelmix::mafia {
namespace {

constexpr int PlayerCount = 10;

class WholeGame : public MafiaRoom {
protected:
    void SitDownAndStart() {
        std::vector<Rolls> roles{Rolls::Godfather, Rolls::OrdinaryMafia, Rolls::Doctor};
        roles.resize(PlayerCount, Rolls::OrdinaryCitizen);
        MafiaRoom::SitDownAndStart(roles);
    }

    // The holders whom the nights are about.
    struct Cast {
        TestPlayer& Godfather;
        TestPlayer& Henchman;
        TestPlayer& Doctor;
        TestPlayer& Citizen;
    };
    // The first day talked through, under timers long enough for the clicks, and on into its night.
    Cast ToTheFirstNight() {
        const Cast cast{Holder(Rolls::Godfather), Holder(Rolls::OrdinaryMafia), Holder(Rolls::Doctor),
                        Holder(Rolls::OrdinaryCitizen)};
        LengthenTimers();
        TalkThroughTheDay(PlayerCount);
        HurryTo(Times::Night);
        return cast;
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

    // Holds his talk button down until his phone talks: a press that lands while the button still settles from the
    // last one may miss it.
    static void HoldTalk(TestPlayer& player) {
        for (int tries = 0; tries < 3; ++tries) {
            player.Press("talk");
            if (WaitUntil([&] { return player.Property("talk", "talking").toBool(); }, std::chrono::seconds(2))) return;
            player.Release();
        }
        ADD_FAILURE() << player.Client.MyProfile.Name << " cannot talk";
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
        // Each listener need not hear him in the same tenth of a second: on a busy machine one phone's buffer may run
        // dry for a moment while another's plays.
        std::vector<bool> heard(listening.size());
        const bool isHeard = WaitUntil([&] {
            listenToTheOthers();
            size_t index = 0;
            for (const Hearing& listener : listening) {
                if (listener.Sound.Strength(Hertz) > 0.3 && listener.Voices() == std::vector{speaker.Id()})
                    heard[index] = true;
                ++index;
            }
            return std::ranges::all_of(heard, [](bool yes) { return yes; });
        });
        EXPECT_TRUE(isHeard) << name << " is not heard";
        const double until = listening.front().Sound.Seconds() + 1;
        EXPECT_TRUE(WaitUntil([&] {
            listenToTheOthers();
            return listening.front().Sound.Seconds() >= until;
        }));
        EXPECT_TRUE(isQuiet) << name << " is heard by somebody else too";
    }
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
    const auto [godfather, henchman, doctor, citizen] = ToTheFirstNight();
    guest.Client.SendDataToServer(Net_Follow{.RoomID = roomId, .SenderUserID = guest.Id()});
    Arrive(guest);
    EXPECT_EQ(guest.TextOf("myRole"), "بیننده");
    EXPECT_EQ(guest.TextOf("caption"), "شب");
    // The Mafia talk in their room by night, where the moderator listens.
    const Players sleepers{&citizen, &doctor, &guest};
    for (TestPlayer* mafia : {&godfather, &henchman}) {
        HoldTalk(*mafia);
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
    HoldTalk(godfather);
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

// A Mafia member who dies by night leaves the Mafia's room: he hears his teammate no more, and the moderator still
// does.
TEST_F(WholeGame, ADeadMafiaMemberHearsTheNightTalkNoMore) {
    ASSERT_NO_FATAL_FAILURE(SitDownAndStart());
    const auto [godfather, henchman, doctor, citizen] = ToTheFirstNight();
    ASSERT_TRUE(WaitUntil([&] { return TableOf(henchman).gameTime == Times::Night; }));
    HoldTalk(godfather);
    ExpectHeard(godfather, {&henchman, &god}, {&citizen, &doctor});
    godfather.Release();

    god.Click(SeatOf(henchman, "tap"));
    god.Click("godSeatMenu/kill");
    henchman.WaitFor(SeatOf(henchman, "dead"));
    EXPECT_FALSE(henchman.IsShown("talk"));
    HoldTalk(godfather);
    ExpectHeard(godfather, {&god}, {&henchman, &citizen, &doctor});
    godfather.Release();
}

}  // namespace
}  // namespace pelmix::mafia
