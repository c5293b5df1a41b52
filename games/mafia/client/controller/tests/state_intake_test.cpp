// What a table makes of the server's states, and what it sends by itself.
#include "games/mafia/client/controller/moderator_tools.h"
#include "games/mafia/client/controller/tests/viewer.h"

namespace pelmix::mafia {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum Rolls;
using Cue = AudioType;

// The ids come out in the order in which the table holds its seats. Nothing is sorted here, so a
// comparison with the result also fails when the right players sit in the wrong order.
std::vector<std::string> SeatOrder(const TableState& table) {
    std::vector<std::string> ids;
    for (const ProfileShower& seat : table.activedProfiles) ids.push_back(seat.userId);
    return ids;
}

// Both ends are included: Players(3, 5) gives p3, p4 and p5, and a first number above the last
// gives an empty list. The ids are built the same way as in Viewer, so the two can be compared
// directly.
std::vector<std::string> Players(int first, int last) {
    std::vector<std::string> ids;
    for (int number = first; number <= last; ++number) ids.push_back("p" + std::to_string(number));
    return ids;
}

// A player finds himself in the first seat and the others after him, wrapping round to p1, while
// the moderator and a spectator count from p1. The moderator's own entry is in the server's list
// too, but no expected order has a seat for him.
TEST(StateIntake, EachViewerSeesThePlayersInHisOrder) {
    struct Case {
        Rolls Viewer;  // "p3", the moderator or a spectator
        int Players;
        std::vector<std::string> Seats;
    };
    // Builds the order for p3: with 5 players it gives p3, p4, p5 and then p1, p2. It fits only
    // while all the players have a seat.
    const auto wrapped = [](int players) {
        std::vector<std::string> seats = Players(3, players);
        for (const std::string& id : Players(1, 2)) seats.push_back(id);
        return seats;
    };
    // With more players than seats the order is cut at MaxSeats. From p3 up to p(MaxSeats + 2) is
    // exactly MaxSeats ids, so the seats run out before the order wraps back to p1.
    const Case cases[] = {
        {Doctor, 5, {"p3", "p4", "p5", "p1", "p2"}},
        {God, 5, Players(1, 5)},
        {None, 5, Players(1, 5)},
        {Doctor, MaxSeats, wrapped(MaxSeats)},
        // An imported scenario may have more roles than the table has seats.
        {Doctor, MaxSeats + 6, Players(3, MaxSeats + 2)},
        {God, MaxSeats + 6, Players(1, MaxSeats)},
        {None, MaxSeats + 6, Players(1, MaxSeats)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Viewer) + " of " + std::to_string(each.Players));
        Viewer me(each.Viewer, each.Players);
        me.Enter(Times::Night);
        EXPECT_EQ(SeatOrder(me.State), each.Seats);
        // A second state, with another phase and a floor, must refill the same seats and neither
        // append to them nor shift them towards the speaker.
        me.Enter(Times::Day, "p1");
        EXPECT_EQ(SeatOrder(me.State), each.Seats);
    }
}

// Living mafia and living masons have company at night, so they get neither cue. Death puts them
// among the sleepers again, as the last two cases show.
TEST(StateIntake, TheCitysNightCueIsForThoseAsleep) {
    struct Case {
        Rolls Viewer;
        bool IsMason = false;
        bool IsDead = false;
        bool Hears = true;
    };
    const Case cases[] = {
        {Doctor},
        {None},
        {God},
        {Natasha},  // acts alone at night
        {Godfather, false, false, false},
        {Doctor, true, false, false},
        {Doctor, true, true},
        {Godfather, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Viewer) + (each.IsMason ? ", a mason" : "") + (each.IsDead ? ", dead" : ""));
        Viewer me(each.Viewer);
        // The viewer is p3, so this list makes him a mason whatever his role is.
        if (each.IsMason) me.View.FreemasonryList = {"p3", "p5"};
        // A spectator has no entry in the game list, so Own() must not be called for him.
        if (each.Viewer != None) me.Own().IsKilled = each.IsDead;
        me.Enter(Times::Day, "p1");
        me.Enter(Times::Night);
        // The repeated night state stands for a server update within the same phase. The expected
        // list holds the night cue once, so a cue played per state instead of per change of phase
        // would fail here.
        me.Enter(Times::Night);
        me.Enter(Times::MafiaSpecking);
        const std::vector<Cue> asleep = {Cue::NightStartCity, Cue::PlayMusicForCityInMafiaSpecking};
        EXPECT_EQ(me.Heard, each.Hears ? asleep : std::vector<Cue>{});
    }
}

// The rule is announced with the first state that arrives and not with later ones. Hiding and
// showing the table starts this over, so the next state announces it again.
TEST(StateIntake, TheBulletproofsRuleIsToldOncePerTable) {
    Viewer me(Doctor);
    me.View.AllRollsInRoom = {Godfather, Doctor, Bulletproof};
    me.Enter(Times::Day, "p1");
    EXPECT_THAT(me.Banners(), ElementsAre(testing::StartsWith("نقش جان سخت داخل بازیست")));
    me.Enter(Times::VottingTime, "p2");
    EXPECT_THAT(me.Banners(), IsEmpty());
    // Banners() has already taken the earlier texts, so the banner found after this pair can only
    // be a new one.
    me.Manager.OnHidden();
    me.Manager.OnShown();
    me.Enter(Times::Night);
    EXPECT_THAT(me.Banners(), ElementsAre(testing::StartsWith("نقش جان سخت داخل بازیست")));

    Viewer other(Doctor);
    other.View.AllRollsInRoom = {Godfather, Doctor};
    other.Enter(Times::Day, "p1");
    EXPECT_THAT(other.Banners(), IsEmpty());
}

// Where two flags are set, the expected line belongs to the second one listed, which shows that
// the sides are checked in a fixed order: citizens before mafia, mafia before isGorgineWin, and
// that before isZudiakWin.
TEST(StateIntake, TheWinnerLineFollowsTheSidesInOrder) {
    using Flag = bool MafiaGameDataForClinet::*;
    using View = MafiaGameDataForClinet;
    struct Case {
        std::vector<Flag> Flags;
        const char* Line;
    };
    const Case cases[] = {
        {{&View::IsMafiaWin, &View::IsCitizenWin}, "شهر برنده شد"},
        {{&View::isGorgineWin, &View::IsMafiaWin}, "مافیا برنده شد"},
        {{&View::isZudiakWin, &View::isGorgineWin}, "گرگها برنده شدند"},
        {{&View::isJacSparowWin}, "نقشهای مستقل برنده شدند"},
        {{&View::IsKillerWin}, "نقشهای مستقل برنده شدند"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Line);
        Viewer me(Doctor);
        for (const Flag flag : each.Flags) me.View.*flag = true;
        // Records are parted by semicolons and their three fields by bars. The string has three
        // filled records with an empty one before the last, and the panel is expected to get 2
        // players.
        me.View.DataForShowRollsAfterEndGame = "Doctor|p3|12;Godfather|p1|-4;;Sniper|p2|3";
        me.Enter(Times::Day);
        // The number after the line is the count of players handed to the panel. Contains lets
        // other panel requests stand beside this one.
        EXPECT_THAT(me.Panels.Take(), testing::Contains(std::string("end ") + each.Line + " 2"));
    }
    // A malformed list shows no roles; the winner is still named.
    Viewer me(Doctor);
    me.View.IsCitizenWin = true;
    // The second record lacks two of its fields, and this drops the whole list, including the
    // complete first record, so the count is 0.
    me.View.DataForShowRollsAfterEndGame = "Doctor|p3|12;Godfather";
    me.Enter(Times::Day);
    EXPECT_THAT(me.Panels.Take(), testing::Contains("end شهر برنده شد 0"));
    // The list travels in the sender field of this action. Unlike a state with a winner, an action
    // with a malformed list opens no panel at all.
    me.Hear(Code::ShowAllRollsInEndGame, "Doctor|p3");
    EXPECT_THAT(me.Panels.Take(), IsEmpty());
    // A closing semicolon is accepted and adds no player. The action brings no winner line, hence
    // the two spaces in the expected note.
    me.Hear(Code::ShowAllRollsInEndGame, "Doctor|p3|12;");
    EXPECT_THAT(me.Panels.Take(), ElementsAre("end  1"));
}

// At night the menu is open for the Doctor even on day 1. By day it takes a suitable role, a later
// day than the first and a suitable phase: the Cowboy has it on day 2, but not on day 1 or during
// the vote. Yaghi also needs ActiveYaghi.
TEST(StateIntake, TheActionMenuOpensByDayOnlyForItsRoles) {
    struct Case {
        Rolls Viewer;
        Times Phase;
        int Day;
        bool IsOpen;
        bool ActiveYaghi = false;
    };
    const Case cases[] = {
        {Doctor, Times::Night, 1, true},
        {Doctor, Times::Day, 2, false},
        {Cowboy, Times::Day, 1, false},
        {Cowboy, Times::Day, 2, true},
        {AdvancedSheriff, Times::ChallengeTime, 2, true},
        {Cowboy, Times::VottingTime, 2, false},
        {Yaghi, Times::Day, 3, false},
        {Yaghi, Times::Day, 3, true, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Viewer) + " on day " + std::to_string(each.Day));
        Viewer me(each.Viewer);
        me.View.DayCount = each.Day;
        me.View.ActiveYaghi = each.ActiveYaghi;
        me.Enter(each.Phase, "p1");
        EXPECT_EQ(me.Panels.MenuIsOpen, each.IsOpen);
    }
}

// The expected strings are the notes of NotedPanels. The whole list is compared, so a role with an
// empty list must open no noted panel, and an extra request fails as well.
TEST(StateIntake, NightPickersFollowTheRole) {
    struct Case {
        Rolls Role;
        std::vector<std::string> Asked;
        bool IsFirstNight = false;
        Times Phase = Times::Night;
    };
    // clang-format off
    const Case cases[] = {
        {Doctor, {"pick 122 living each 1"}},
        {AdvancedDoctor, {"pick 122 living each 1"}},
        {Sniper, {"pick 188 living each 1"}},
        {Detective, {}, true},
        {Detective, {"pick 131 living each 1"}},
        {angel, {"pick 207 dead each 1"}},
        {Badger, {"pick 224 dead each 1"}},
        {investigator, {"pick 38 living once 1"}},
        {Architect, {"pick 307 living once 2"}},
        {Hannibal, {"pick 306 living each 1"}},
        {Hannibal, {"pick 297 living each 1"}, false, Times::Hannibal_PurchaseNight},
        {Immortal, {"pick 0 living each 1"}},
        {Bulletproof, {}, true},
        {Bulletproof, {"gameQuery 2"}},
        {Rifleman, {}, true},
        {AdvancedRifleman, {"rifleman"}},
        {Jigsaw, {"jigsaw 1"}},
        {Anarchist, {"anarchist"}},
        {Sherlock, {"guess sherlock"}},
        {AdvancedNato, {"guess nato"}},
        {Natli, {"natli"}},
        {Bomber, {"bomber"}},
        {Mayor, {}},
        {Ghazi, {}},
        {Mohafez, {}},
        {Terrorist, {}},
        {Cowboy, {}},
    };
    // clang-format on
    for (const Case& each : cases) {
        SCOPED_TRACE(GetRollName(each.Role));
        Viewer me(each.Role);
        me.View.CanUseAbility = true;
        // One target is allowed here, yet the Architect is expected to ask for 2, so his count is
        // not simply this field.
        me.View.CountOfTarget = 1;
        me.View.IsFirstNight = each.IsFirstNight;
        me.View.additional = "2";
        me.Enter(each.Phase);
        EXPECT_EQ(me.Panels.Take(), each.Asked);
    }

    // CanUseAbility is left as it was, and without it even a Doctor at night is asked for nothing.
    Viewer unable(Doctor);
    unable.Enter(Times::Night);
    EXPECT_THAT(unable.Panels.Take(), IsEmpty());

    // With RollsDozd set, the thief gets a picker of his own, and its count follows CountOfTarget.
    Viewer thief(Dozd);
    thief.View.CanUseAbility = true;
    thief.View.CountOfTarget = 2;
    thief.View.RollsDozd = Spider;
    thief.Enter(Times::Night);
    EXPECT_THAT(thief.Panels.Take(), ElementsAre("pick 142 living once 2"));

    // The order of his two picks has a meaning, the card's target first and then the player from
    // whom voting starts, so a banner has to tell him.
    Viewer architect(Architect);
    architect.View.CanUseAbility = true;
    architect.Enter(Times::Night);
    EXPECT_THAT(architect.Banners(), ElementsAre("اول تارگت کارت رو انتخاب کن، بعد بازیکنی که رایگیری از او شروع شود"));
}

// The viewer p3 can pick only while he has the floor and has not chosen yet, except in the second
// voting system. The chosen seat must then send the code that belongs to the phase.
TEST(StateIntake, ElectionsArmTheOthersForWhoeverHasTheFloor) {
    struct Case {
        Times Phase;
        const char* Floor;
        bool HasChosen = false;
        std::vector<std::string> Pickable;
        Code Sends = Code::Vot;
    };
    const std::vector<std::string> others = {"p1", "p2", "p4"};
    const Case cases[] = {
        {Times::SelectNamaiandeh_1, "p3", false, others},
        {Times::SelectNamaiandeh_2, "p3", true, {}},
        {Times::VotingForSelectAdjective, "p3", false, others},
        {Times::VotingForSelectAdjective, "p1", false, {}},
        {Times::Triple_SelectTarget, "p3", false, others, Code::TripleSelectTarget},
        {Times::VottingForRemovePlayer_Investigator, "p3", false, {"p1", "p5"}, Code::VotForRemoveInInvestigator},
        {Times::Architect_DuelVoting, "p3", false, {"p2"}},
        {Times::Triple_Voting, "p1", false, {}},
        {Times::JigsawKillingTarget, "p3", false, {"p1", "p4"}, Code::JigsawkillTarget},
        // The second system lets everybody vote at once.
        {Times::VottingTime, "p1", false, others, Code::VotSystem_2},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(EnumName(each.Phase));
        Viewer me(Doctor, 5);
        // The dead p5 drops out of the general elections and the jigsaw room, but stays pickable
        // in the investigator's vote, where the list of defenders decides.
        me.Entry("p5").IsKilled = true;
        // Two kinds of election read separate marks, so both are set and the case's phase decides
        // which one counts.
        me.Own().SelectedNamaiandeh = me.Own().SelectedAdjective = each.HasChosen;
        me.Entry("p2").ComeToVottingWithInvestigatorShot = true;
        me.View.PlayersComeToInvestorDefence = {"p1", "p5"};
        me.View.PlayersComeJigsawRoom = {"p1", "p4", "p5"};
        me.View.VotSystem_2 = each.Phase == Times::VottingTime;
        me.Enter(each.Phase, each.Floor);
        EXPECT_EQ(me.Pickable(), each.Pickable);
        // An empty list has no front(), so these cases end before the tap.
        if (each.Pickable.empty()) continue;
        me.Tap(each.Pickable.front());
        EXPECT_THAT(me.Sent(), ElementsAre(fmt::format("{}:{}", static_cast<int>(each.Sends), each.Pickable.front())));
    }

    // Even when everybody votes at once, the moderator and a spectator have no vote.
    for (const Rolls viewer : {God, None}) {
        Viewer other(viewer, 5);
        other.View.VotSystem_2 = true;
        other.Enter(Times::VottingTime, "p1");
        EXPECT_THAT(other.Pickable(), IsEmpty());
    }
}

// Both roles hear the cue, but only the Herbalist gets the question, so the sound gives nobody's
// role away. His yes is sent without targets, which leaves nothing after the colon.
TEST(StateIntake, TheHerbalistIsAskedAboutTheAntidote) {
    for (const Rolls role : {Herbalist, Doctor}) {
        Viewer me(role);
        me.Enter(Times::WaitingForHerbalistDecision);
        EXPECT_THAT(me.Heard, ElementsAre(Cue::HerbalistPadzahr));
        if (role != Herbalist) {
            EXPECT_THAT(me.DialogNames(), IsEmpty());
            continue;
        }
        me.State.Choose(QuestionPanel, "yes");
        EXPECT_THAT(me.Sent(), ElementsAre("231:"));
    }
}

// The three codes are sent in the loop's order, so 4 is Vot, 5 is RemovePlayerVot and 10 is
// Get_Challenge. A spellbound player can still vote but do neither of the others, and a spectator
// sends nothing.
TEST(Outgoing, ASpectatorAndTheSpellboundKeepQuiet) {
    struct Case {
        Rolls Viewer;
        bool IsSpellbound;
        std::vector<std::string> Sent;
    };
    const Case cases[] = {
        {Doctor, false, {"4:p1", "5:p1", "10:p1"}},
        {Doctor, true, {"4:p1"}},
        {None, false, {}},
    };
    for (const Case& each : cases) {
        Viewer me(each.Viewer);
        if (each.Viewer != None) me.Own().IsaNatashaii = each.IsSpellbound;
        me.Enter(Times::Day, "p1");
        for (const Code code : {Code::Vot, Code::RemovePlayerVot, Code::Get_Challenge})
            me.State.SendAdditionalActionToServer(code, {"p1"});
        EXPECT_EQ(me.Sent(), each.Sent);
    }
}

// The seven numbers are the values of a fresh MafiaTimeManager. Their position is all that tells
// the timers apart in the message, so reordering them would change their meaning for the server.
TEST(Outgoing, TheModeratorsTimersAreSentInTheServersOrder) {
    Viewer god(God);
    god.Enter(Times::Day, "p1");
    MafiaTimeManager timers;
    timers.SendNewTimersToServer(god.State);
    EXPECT_THAT(god.Sent(), ElementsAre("281:40,40,40,6,40,37,24"));

    Viewer player(Doctor);
    player.Enter(Times::Day, "p1");
    // The same timers object has just sent for the moderator, so the silence here comes from the
    // viewer's role.
    timers.SendNewTimersToServer(player.State);
    EXPECT_THAT(player.Sent(), IsEmpty());
}

}  // namespace
}  // namespace pelmix::mafia
