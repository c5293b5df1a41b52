// What the table does with the server's states and codes.
#include <gmock/gmock.h>

#include <set>

#include "games/mafia/client/table/tests/table_fixture.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each row seats a fresh client, brings it one state and compares what it hears, whether it talks
// and whether the button for holding is offered. The viewer sits in seat 3, so a floor of "p3" is
// his own turn and "p1" is somebody else's.
TEST(TableVoice, FollowsThePhaseAndTheRole) {
    struct Case {
        Rolls Role;
        Times Phase;
        const char* Floor;
        const char* Room;  // empty for one who hears nothing
        bool Talks = false;
        bool IsMason = false;
        bool IsSilenced = false;
        bool PushToTalk = false;  // the Mafia's button
    };
    // The order of precedence shows in pairs of rows. A Godfather by night is in "77", but one who
    // is also a mason is in "7freemasonry". A Doctor on his own floor talks, but not once he is
    // silenced, though he still hears room "7".
    const Case cases[] = {
        {Rolls::Doctor, Times::Day, "p3", "7", true},
        {Rolls::Doctor, Times::Day, "p1", "7"},
        {Rolls::Doctor, Times::Night, "", ""},
        {Rolls::Doctor, Times::Day, "p3", "7", false, false, true},
        {Rolls::Godfather, Times::Night, "", "77", false, false, false, true},
        {Rolls::Godfather, Times::Night, "", "7freemasonry", false, true, false, true},
        {Rolls::Doctor, Times::Night, "", "7freemasonry", false, true, false, true},
        {Rolls::Doctor, Times::ShakeHands, "", "7", false, false, false, true},
        {Rolls::Natasha, Times::Night, "", ""},
        {Rolls::God, Times::Night, "", "77"},
        {Rolls::None, Times::Day, "p1", "7"},
        {Rolls::None, Times::MafiaSpecking, "", ""},
        {Rolls::None, Times::VottingForGameQuery, "p1", ""},
    };
    for (const Case& each : cases) {
        // The distance from the start of the array is the row's index, so a failure tells which
        // row it was.
        SCOPED_TRACE(&each - cases);
        SeatedClient me(each.Role);
        // The list and the flag are set before Enter, so that the state it brings already holds
        // them.
        if (each.IsMason) me.View.FreemasonryList = {"p3"};
        if (each.IsSilenced) me.Entry(3).IsSilented = true;
        me.Enter(each.Phase, each.Floor);
        // The room counts only while the client hears. A row with an empty room therefore checks
        // that hearing is off, whatever room name is left in Voice.
        EXPECT_EQ(me.Voice.Hears ? me.Voice.Room : "", each.Room);
        EXPECT_EQ(me.Voice.Talks, each.Talks);
        EXPECT_EQ(me.Table().Manager.Voice.MafiaMicButton, each.PushToTalk);
    }
}

// The day can end on a Mafia member's floor: his microphone must not stay open in the Mafia's room.
TEST(TableVoice, ByNightTheMafiaTalkOnlyWhileTheyHoldTheButton) {
    // Starts by day on his own floor, so that the microphone is open when the night comes and the
    // test sees it being closed, not merely staying closed.
    SeatedClient mafia(Rolls::Godfather);
    ClientWindow table(mafia.App.Client);
    mafia.Enter(Times::Day, "p3");
    ASSERT_TRUE(mafia.Voice.Talks);
    mafia.Enter(Times::Night);
    EXPECT_FALSE(mafia.Voice.Talks);
    EXPECT_EQ(mafia.Voice.Room, "77");
    // The button stays down across the next Enter: a repeated night state must not close a
    // microphone that is being held open.
    table.Press("talk");
    mafia.Enter(Times::Night);
    EXPECT_TRUE(mafia.Voice.Talks) << "a state that comes while he holds it";
    table.Release();
    EXPECT_FALSE(mafia.Voice.Talks);
}

TEST(TableEvents, TheModeratorJoinsTheMafiasOwnRoomAndIsToldOfAnIdlePlayer) {
    SeatedClient god(Rolls::God);
    god.Enter(Times::Night);
    // The call to one player takes the moderator to "777", and the call to the Mafia then has to
    // bring him from there to "77". In the reverse order the second step would be the only one to
    // leave the night room.
    god.Hear(Code::GodCall, "god", {"p1"});
    EXPECT_EQ(god.Voice.Room, "777");
    god.Hear(Code::CallByGodAbilityToMafia, "god");
    EXPECT_EQ(god.Voice.Room, "77");
    god.Hear(Code::GodRequestPlayerActions, "p2");
    EXPECT_THAT(god.Table().State.Banners.back().Text, testing::StartsWith("بازیکن نیما اقدام"));
}

TEST(TableEvents, OnlyTheCommandersNoCancelsTheShot) {
    SeatedClient me(Rolls::AdvancedCommander);
    me.Enter(Times::Night);
    // One dialog opens for each id in the list, named "about:" and the id, and each is answered on
    // its own.
    me.Hear(Code::WakeUpAdvancedCommander, "", {"p1", "p2"});
    me.Table().Choose("about:p1", "yes");
    me.Table().Choose("about:p2", "no");
    // The yes about p1 sends nothing. Exactly one message goes out, and it carries the id of the
    // player who was refused.
    EXPECT_THAT(me.Sent(), ElementsAre("270:p2"));
}

TEST(TableEvents, AnotherPlayersShotLeavesMeMyGun) {
    SeatedClient me(Rolls::Doctor);
    // Seat 3 is the viewer's, while the shot below is fired by p1. Only the shooter may lose his
    // gun.
    me.Entry(3).HaveRealRiflemanShot = true;
    me.Enter(Times::Day, "p1");
    me.Hear(Code::KillPlayerWithRealRiflemanShot, "p1", {"p2"});
    EXPECT_TRUE(me.Table().State.iHaveRealShot);
}

TEST(TableEvents, TheBulletproofIsToldHowManyQueriesAreLeft) {
    SeatedClient me(Rolls::Bulletproof);
    // Both fields are set before Enter, because the dialog is made when the night state arrives.
    // The "2" in additional is the number that its text must end up showing.
    me.View.CanUseAbility = true;
    me.View.additional = "2";
    me.Enter(Times::Night);
    ASSERT_EQ(me.Table().State.Dialogs.size(), 1u);
    EXPECT_THAT(me.Table().State.Dialogs[0].Text, testing::HasSubstr(": 2"));
}

TEST(TableEvents, NoCodeWithMissingIdsBreaksATableOrMakesItSend) {
    for (const Rolls role : {Rolls::Godfather, Rolls::God, Rolls::None}) {
        // Two players more than there are seats, so that the codes also meet a state that is
        // larger than the table. The model must still have MaxSeats rows.
        SeatedClient me(role, MaxSeats + 2);
        me.Enter(Times::Night);
        EXPECT_EQ(me.Table().Seats()->rowCount(), MaxSeats);
        me.Table().SetSound(false);
        // Goes through every code number twice: once with no sender and no ids, and once from the
        // viewer himself about an id that belongs to no seat. Neither may make the client send.
        for (int code = 0; code < ActionCodeCount; ++code) {
            me.Hear(static_cast<Code>(code), "");
            me.Hear(static_cast<Code>(code), me.Me, {"nobody"});
        }
        EXPECT_THAT(me.Sent(), IsEmpty());
    }
}

TEST(TableSounds, EveryKindHasItsOwnShortCue) {
    OfflineClient app;
    SoundManager sounds(app.Client);
    std::set<std::vector<float>> heard;
    for (int kind = 0; kind < AudioTypeCount; ++kind) {
        const auto type = static_cast<AudioType>(kind);
        const ClipPtr clip = sounds.GetAudioByType(type);
        ASSERT_TRUE(clip) << kind;
        EXPECT_LE(clip->Length(), SoundManager::Within(type)) << kind;
        // The set refuses samples that it already holds, so two kinds that share one sound fail
        // here.
        EXPECT_TRUE(heard.insert(clip->Samples).second) << kind;
    }

    // A new cue cuts off the one before; with the sounds off, any cue only stops what is playing.
    std::vector<ClipPtr> played;
    // Declared after the vector that the callback fills by reference, so it is destroyed before
    // that vector is.
    Subscriptions listening;
    listening += app.Client.Events.CueRequested.Subscribe([&](const ClipPtr& clip) { played.push_back(clip); });
    sounds.PlaySFX(AudioType::DayStart);
    sounds.EnableSound = false;
    sounds.PlaySFX(AudioType::NightStart);
    // The second entry is the null clip, which stands for silence: NightStart was asked for with
    // the sounds off, so its own clip must not appear.
    EXPECT_THAT(played, ElementsAre(sounds.GetAudioByType(AudioType::DayStart), nullptr));
}

}  // namespace
}  // namespace pelmix::mafia
