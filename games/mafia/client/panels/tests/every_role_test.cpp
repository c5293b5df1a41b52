// For every role, the controls that the table offers send what the real server accepts.
#include <set>

#include "games/mafia/client/panels/tests/openings.h"
#include "games/mafia/client/panels/tests/seated_player.h"
#include "games/mafia/server/action_table.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/handshake.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// "p1" holds the case's second role; "p5" to "p9" are citizens.

void AtNight(Table& table) {
    table.StartNextNight();
}

// Clears the first-day flag and starts the night by hand, so that roles with a deed on the first
// night get their turn without the first day being played.
void OnFirstNight(Table& table) {
    table.Game().IsFirstDay = false;
    StartNight(table.Ctx());
}

void FromTheStart(Table& table) {
    table.Start();
}

// The killing comes before `then`, so the night or day opens with these players already dead.
// WithDead({"p1"}, ByDay), for one, starts the second day's talk without p1.
Opening WithDead(UserIds dead, Opening then = AtNight) {
    return [=](Table& table) {
        for (const std::string& id : dead) table[id].Kill();
        then(table);
    };
}

// Puts somebody else's deed before the player's own turn. Deeds answered in the same night, such
// as the Guide's, leave untilMorning off. Deeds whose effect is used by day, such as a gun given
// by the Rifleman, need it on.
Opening AfterDeed(Deed deed, bool untilMorning = false) {
    return [=](Table& table) {
        table.OpenNight();
        table.Send(deed);
        // The time is read from p0's view, because he is the one whose controls are used next.
        if (untilMorning) table.AdvanceUntil([&] { return table.View("p0").GameTime == Times::Day; });
    };
}

Opening TestamentOf(std::string userId) {
    // InPhase takes a phase that needs nothing but the context, so the lambda binds the player
    // whose testament is played.
    return InPhase([=](MafiaContext& ctx) { return PlayVasiat(ctx, {.playerUserId = userId}); });
}

// The whole town votes against "p7" for as long as there is a vote on him.
void CondemningP7(Table& table) {
    ByDay(table);
    // The first round brings p7 into defence and the second votes on his removal. The two use
    // different codes, so each phase gets its own.
    for (const auto [phase, code] :
         {std::pair{Times::VottingTime, Code::Vot}, {Times::VottingForRemovePlayer, Code::RemovePlayerVot}}) {
        const MafiaGame& game = table.Game();
        // The wait also ends when the mayor's decision time begins. Without that it could run past
        // the moment at which the mayor has to act.
        table.AdvanceUntil([&] { return (game.GameTime == phase && game.Nobat == "p7") || game.IsMayorDecisionTime; });
        // The voters are p1 to p11. p0 is left out because he is the player under test, and his
        // controls are used afterwards.
        for (int voter = 1; voter < 12; ++voter) table.Send("p" + std::to_string(voter), code, {"p7"});
    }
}

void OnThirdDaysVote(Table& table) {
    InPhase(VotingTime)(table);
    // The day is set after the phase has been opened, because InPhase goes through ByDay, which
    // sets it to 2.
    table.Game().CurrentDay = 3;
}

void AfterHannibalsChoice(Table& table) {
    table.Start();
    // Hannibal has to be woken for the purchase before he names p0. The question that p0 then
    // answers with yes or no comes from this choice.
    table.AdvanceToCall(Hannibal, Code::Hannibal_WakeUpForPurchase);
    table.Send(Hannibal, Code::Hannibal_PurchaseTarget, {"p0"});
}

// "p5" asks for a challenge while "p0" speaks.
Opening AskedForChallenge(bool inSuperChallengeMode) {
    return [=](Table& table) {
        // The mode is set before the day begins, so that the request and its answer both run under
        // it. The same request is then granted with "grant:p5" alone or with a challengeKind
        // choice as well.
        table.Game().SuperChallengeMode = inSuperChallengeMode;
        ByDay(table);
        // The request waits until p0 has the floor, since it is p0 who has to be offered the
        // grant.
        table.AdvanceUntil([&] { return table.Game().Nobat == "p0"; });
        table.Send("p5", Code::RequestChallenge);
    };
}

// "p7" is in defence, and the vote on his removal begins.
void P7OnTrial(Table& table) {
    VotedIntoDefence({"p7"})(table);
    table.AdvanceTo(Times::VottingForRemovePlayer);
}

void InvestigatingP7AndP8(Table& table) {
    // The two suspects are flagged directly instead of by a night's investigation. The flags must
    // stand before the phase starts.
    for (const char* suspect : {"p7", "p8"}) table[suspect].ComeToVottingWithInvestigatorShot = true;
    InPhase(DefenceForInvestigator)(table);
}

// "p0" is elected trusted player.
void AsTrustedPlayer(Table& table) {
    InPhase(StartVotingForSelectAdjective)(table);
    // The election goes voter by voter until the elected player's speech begins. Each player who
    // gets the floor votes for p0, p0 himself included if his turn comes.
    while (table.Game().GameTime != Times::AdjectiveSpecking) {
        const std::string voter = table.Game().Nobat;
        table.Send(voter, Code::Vot, {"p0"});
        // Waiting for the floor to move on keeps the loop from sending a second vote for the same
        // voter.
        table.AdvanceUntil([&] { return table.Game().Nobat != voter; });
    }
}

// One run of one player's controls. Roles are dealt by seat: in {Dozd, Sniper, Nato} p0 is the
// Dozd, p1 the Sniper and p2 the Nato, so the controls "p1 p2" tap the Sniper and then the Nato.
struct Case {
    std::vector<Rolls> Roles;  // the player's own first
    // Controls are separated by spaces and used from left to right. "p7" taps a seat, and
    // "guessRole/Doctor" takes a choice in a dialog. The order counts, since a later control may
    // be offered only after an earlier one.
    std::string Controls;
    Opening Open = AtNight;
    // Where the act depends on an earlier one, its outcome is checked too.
    std::string DeadByMorning;
    // Switches on a scenario, such as IsGodfatherSenario, for the cases whose controls belong to
    // it.
    GameSetup Setup;
};

// clang-format off
constexpr Rolls OneTapAtNight[] = {
    Doctor, Sniper, Detective, Psychiatrist, Prisoner, Escort, ResearchFellow, commando, Guard, Reporter, Oshen,
    Bodyguard, ProfessionalLeon, Godfather, OrdinaryMafia, HostageTaker, Gravenor, DoctorLector, Natasha, Impostor,
    Lawyer, Magician, Shaughter, Hero, Matador, KanesFellowCitizen, Mainegozar, Guide, CitizianLawer, MohafezNamaiande,
    Blacksmith, Solider, Zudiak, FreemasonryModerator, Freemasonry, JackSparrow, Priest, Herbalist, Wizard, Prosecutor,
    Gorgnama, Kharabkar, Saqi, Hunter, MafiaSpecial, AdvancedGuard, AdvancedDoctor, AdvancedSniper, Lover, Hannibal,
    Shadow, HannibalHero, Avenger, Varkel, Jonathan, Caroline, Triple,
};
// AllCases gives each role here one night with the controls "p7 p8". A role may also have a longer
// case of its own, as the investigator has for finishing his investigation.
constexpr Rolls TwoTapsAtNight[] = {investigator, Spider, Hacker, BusDriver, AdvancedPsychologist, AdvancedDetective, Architect};
// The moderator's tools are no ability.
constexpr Rolls NothingToDo[] = {
    OrdinaryCitizen, Invulnerable, Armored, Commander, Joker, Infiltrator, Immortal, God, Suspect, Syndicate, ToleGorge,
    Supporter,
};

// The codes that no control of the table gets through to the server, and why: of a role, or of anybody (`None`).
struct Unsent {
    Code Of;
    Rolls By;
    // No check reads this text; it tells the reader why the code may stay unsent. Every entry
    // takes its code out of the test for that sender, so an entry without a true reason would hide
    // a missing control.
    const char* Why;
};

constexpr Unsent Unoffered[] = {
    {Code::sniperShot, AdvancedSniper, "he shoots with AdvancedsniperShot, which his commander may stop"},
    {Code::SendCommandoTargetToServer, commando, "his night code is CommandoShot"},
    {Code::gameQuery, Bulletproof, "he asks with GameQuery, from his own window"},
    {Code::HackerTarget, Hacker, "his picker sends NewHackerTarget"},
    {Code::GetHostage, HostageTaker, "the server gives him no night of his own: he takes hostages when woken"},
    {Code::SendGuardTarget_2_ToServer, Guard, "the night reads only SendGuardTargetToServer"},
    {Code::SendGuardTarget_2_ToServer, AdvancedGuard, "the night reads only SendGuardTargetToServer"},
    {Code::Veto, Mayor, "he has no night picker; his panel acts by day"},
    {Code::None, None, "it asks for nothing"},
    {Code::IwantTargetOrCover, None, "the server never opens the phase that offers it"},
    {Code::SelectCoverOfNamaiandeh, None, "the server never opens the phase that offers it"},
    {Code::VotSystem_2, None, "the room never turns the second voting system on, and the server takes it in no phase"},
};

// Both fields must match, so an entry for a role does not excuse the code for anybody.
// HackerTarget is excused for the Hacker, but not when it is asked about with `None`.
bool IsUnoffered(Code code, Rolls role) {
    return std::ranges::any_of(Unoffered, [&](const Unsent& unsent) { return unsent.Of == code && unsent.By == role; });
}

// The cases written out by hand come first, and the plain one-tap and two-tap nights are added
// from the lists above. A role can appear several times, and what its cases send is gathered
// together by the test.
std::vector<Case> AllCases() {
    std::vector<Case> cases = {
        // The first night.
        {{surrogate}, "p7", OnFirstNight},
        {{Quellmoor}, "p6 p7 p8", OnFirstNight},
        {{Malaria}, "p7 p8", OnFirstNight},
        {{JackSparrow}, "p7", OnFirstNight},
        {{Hannibal, Supporter}, "p7", FromTheStart},
        {{Doctor, Hannibal, Supporter}, "tableQuestion/yes", AfterHannibalsChoice},
        {{Doctor, Hannibal, Supporter}, "tableQuestion/no", AfterHannibalsChoice},

        // The dead.
        {{angel}, "p9", WithDead({"p9"})},
        {{angel}, "p0", WithDead({"p0"})},
        {{Constantine}, "p9", WithDead({"p9"})},
        {{Badger}, "p9", WithDead({"p9"})},
        {{Ostrakar, Doctor}, "p1 tableQuestion/yes", WithDead({"p1"})},
        {{Killer, Godfather, Nato}, "p7", WithDead({"p1"}), "p7"},

        // Borrowed roles.
        {{Hezarchehreh, Jonathan}, "p1 p7", WithDead({"p1"}), "p7"},
        {{Dozd, Sniper, Nato}, "p1 p2", AtNight, "p2"},
        {{Dozd, Rifleman}, "p1 p7 giveGun/real"},
        {{Dozd, Spider}, "p1 p7 p8"},

        // Panels of their own.
        {{Bulletproof}, "gameQuery/ask"},
        {{Rifleman}, "p0 giveGun/fake p7 giveGun/real"},
        {{AdvancedRifleman}, "p0 giveGun/fake p7 giveGun/real"},
        {{Bomber}, "useBomb/yes p7 bombPassword/3"},
        {{Anarchist}, "p7 grenadePin/7"},
        {{Jigsaw}, "p6 p7 p8 jigsawGun/p7"},
        {{Monika}, "p7 tableQuestion/yes p8 tableQuestion/no"},
        {{Sherlock, Doctor}, "p1 guessRole/Doctor"},
        {{AdvancedNato, Doctor}, "p1 guessRole/Doctor"},
        {{Natli, Doctor}, "p1 guessRole/Doctor", AtNight, "p1"},
        {{Matador}, "action:matador p7"},
        {{Solider}, "action:soldier p7"},
        {{Guard}, "action:guard p7"},
        {{AdvancedGuard}, "p7 p8"},

        // The Mafia's menu.
        {{Godfather}, "p7 action:menu nightMenu/withdraw p7", AtNight, "p7"},
        {{Lawyer}, "action:menu nightMenu/shot mafiaShot/p7", AtNight, "p7"},
        {{Godfather, Doctor}, "action:menu nightMenu/nato p1 guessRole/Doctor", AtNight, "p1"},
        {{Nato, Doctor, Godfather}, "action:menu nightMenu/nato p1 guessRole/Doctor", WithDead({"p2"}), "p1"},
        {{Negotiatir, Nato}, "action:menu nightMenu/negotiate p7", WithDead({"p1"})},
        {{Godfather, Nato, investigator}, "action:menu nightMenu/trade p1 p7", AtNight, "p1"},
        {{Gravenor, Nato, investigator, Godfather}, "action:menu nightMenu/trade p1 p7", WithDead({"p3"}), "p1"},
        {{Yakuza, Godfather}, "action:menu nightMenu/yakuza p7", WithDead({"p1"}), "p0"},
        {{Yakuza, Godfather}, "p7", AfterDeed({Godfather, Code::PlayActiveYakuzai}), "p0"},
        {{Natli, Yakuza, Godfather}, "action:menu nightMenu/yakuza", WithDead({"p2"})},
        {{MardeGhavi, Godfather}, "action:menu nightMenu/strongMan p7", WithDead({"p1"}), "p7"},
        {{Godfather, Lover}, "action:menu nightMenu/revenge p7 p8", WithDead({"p1"}), "p8"},
        {{Gravenor, Lover, Godfather}, "action:menu nightMenu/revenge p7 p8", WithDead({"p1", "p2"}), "p8"},
        {{Godfather, Nato, Mainegozar}, "mineVictim/p1"},

        // Woken by somebody else's act.
        {{OrdinaryCitizen, Guide}, "guided/p7", AfterDeed({Guide, Code::GuideTarget, {"p0"}})},
        {{OrdinaryCitizen, Solider, Nato}, "soldiersGun/p2", AfterDeed({Solider, Code::SoliderTarget, {"p0"}}), "p2"},
        {{OrdinaryCitizen, AdvancedPsychologist}, "about:p7/yes",
         AfterDeed({AdvancedPsychologist, Code::AdvancedPsychologistTarget, {"p0", "p7"}}), "p7"},
        {{AdvancedCommander, AdvancedSniper}, "about:p7/no", AfterDeed({AdvancedSniper, Code::AdvancedsniperShot, {"p7"}})},
        {{OrdinaryCitizen, Rifleman}, "action:shoot p7", AfterDeed({Rifleman, Code::Rifleman2_Real, {"p0"}}, true)},
        {{OrdinaryCitizen, Rifleman}, "action:shoot p7", AfterDeed({Rifleman, Code::Rifleman2_Fake, {"p0"}}, true)},
        {{OrdinaryCitizen, Bomber}, "action:defuse defuse/2", AfterDeed({Bomber, Code::BomberTarget, {"p0", "2"}}, true)},
        {{Mohafez, Bomber}, "action:defuse defuse/2", AfterDeed({Bomber, Code::BomberTarget, {"p7", "2"}}, true)},
        {{OrdinaryCitizen, Jigsaw}, "p7", AfterDeed({Jigsaw, Code::JigsawTarget, {"p0", "p7", "p8"}})},
        {{OrdinaryCitizen, Triple}, "p7", AfterDeed({Triple, Code::TripleMissionTarget, {"p0"}})},
        {{OrdinaryCitizen, Architect}, "action:menu nightMenu/duel tableQuestion/yes p7",
         AfterDeed({Architect, Code::Architect_PlaceCard, {"p0", "p8"}}, true)},
        {{Herbalist}, "p7 tableQuestion/yes"},
        {{investigator}, "p7 p8 investigation/finish"},

        // By day.
        {{Cowboy}, "action:menu nightMenu/cowboy tableQuestion/yes p7", ByDay},
        {{AdvancedSheriff}, "action:menu nightMenu/sheriff tableQuestion/yes p7", ByDay},
        {{Yaghi, Nato}, "action:menu nightMenu/rebel tableQuestion/yes p7", WithDead({"p1"}, ByDay)},
        {{Mayor}, "mayorPanel/cancelVote", CondemningP7},
        {{Mayor}, "mayorPanel/remove mayorRemoval/p7", CondemningP7},
        {{Ghazi}, "about:p7/no", CondemningP7},
        {{General}, "p7", OnThirdDaysVote},
        {{Terrorist}, "p7", TestamentOf("p0")},
        {{Rosvaghar}, "p7", TestamentOf("p0")},
        {{Sheriff}, "p7", TestamentOf("p0")},
        {{Sacrifice}, "tableQuestion/yes", TestamentOf("p7")},
        {{OrdinaryCitizen}, "finalCard/2 p7", TestamentOf("p0"), "", {.IsGodfatherSenario = true}},
        {{OrdinaryCitizen}, "finalCard/7 p9", WithDead({"p9"}, TestamentOf("p0")), "", {.IsGodfatherSenario = true}},
        {{Godfather}, "p7 p8 gunOrder/first action:airShot p8", AsTrustedPlayer},
        {{Godfather}, "p3 betrayal/increase", AfterElection("p3", "p4"), "", {.IsNamaiandehSenario = true}},
        {{Godfather}, "p4 betrayal/decrease", AfterElection("p3", "p4"), "", {.IsNamaiandehSenario = true}},

        // Everybody's controls.
        {{OrdinaryCitizen}, "like dislike sticker:3 action:callMe", ByDay},
        {{OrdinaryCitizen}, "action:red p7 action:green p8 action:next", ByDay},
        {{OrdinaryCitizen}, "action:challenge", ByDay},
        {{OrdinaryCitizen}, "grant:p5", AskedForChallenge(false)},
        {{OrdinaryCitizen}, "grant:p5 challengeKind/advanced", AskedForChallenge(true)},
        {{OrdinaryCitizen}, "action:vote", InPhase(VotingTime)},
        {{OrdinaryCitizen}, "action:vote", P7OnTrial},
        {{OrdinaryCitizen}, "action:gameQuery", InPhase(GetGameQuery)},
        {{OrdinaryCitizen}, "p7", InPhase(ShakeHands)},
        {{OrdinaryCitizen}, "p7", InvestigatingP7AndP8},
        {{OrdinaryCitizen}, "p7", AfterElection("p4", "p0"), "", {.IsNamaiandehSenario = true}},
        {{OrdinaryCitizen, Anarchist}, "action:passBomb p7",
         AfterDeed({Anarchist, Code::AnashistTarget, {"p0"}, 3}, true)},
    };
    // The fields left out fall back to AtNight, no expected death and the default setup, so these
    // cases check just that the server takes the pick.
    for (const Rolls role : OneTapAtNight) cases.push_back({{role}, "p7"});
    for (const Rolls role : TwoTapsAtNight) cases.push_back({{role}, "p7 p8"});
    return cases;
}
// clang-format on

using Accepted = std::set<std::pair<Rolls, Code>>;

// What the player's controls sent and the server took, by his role.
Accepted Play(const Case& each) {
    SeatedPlayer player(each.Roles, each.Setup);
    each.Open(player.Server);
    player.Use(each.Controls);
    // A case that merely opens dialogs and sends nothing must fail, or it would pass without
    // having tested its control.
    EXPECT_FALSE(player.Sent.empty());
    EXPECT_THAT(player.Refused, testing::IsEmpty());
    if (!each.DeadByMorning.empty()) {
        // The night is played out only where a death is expected. Cases that open by day name no
        // victim, so FinishNight is not called for them.
        player.Server.FinishNight();
        EXPECT_THAT(player.Server.Dead(), testing::Contains(each.DeadByMorning));
    }
    Accepted accepted;
    for (const MiniMafiaAction& action : player.Sent) {
        // The check for refusals above does not stop the function, so refused codes are sifted out
        // here. The comparison is by code: if one of two sendings of a code was refused, neither
        // counts as accepted.
        if (std::ranges::count(player.Refused, static_cast<int>(action.AdditionalAction)) == 0)
            accepted.insert({each.Roles.front(), action.AdditionalAction});
    }
    return accepted;
}

// Codes tied to a role or an ability are owed by each role that the rule names. For the others it
// is enough that somebody's controls send them, which is why the test below checks the two kinds
// in separate loops.
bool IsOwnCode(const ActionRule& rule) {
    return rule.Sender.Kind == From::Role || rule.Sender.Kind == From::Ability;
}

TEST(EveryRole, ItsControlsSendWhatTheServerAccepts) {
    // Roles with nothing to do count as covered from the start, since they have no controls to
    // play. The next test makes sure that they belong in that list.
    std::set<Rolls> covered(std::begin(NothingToDo), std::end(NothingToDo));
    Accepted accepted;
    for (const Case& each : AllCases()) {
        // Failures inside Play name neither role nor controls, so the trace adds them, as in a
        // role's name followed by "p7 p8".
        SCOPED_TRACE(GetRollName(each.Roles.front()) + ": " + each.Controls);
        covered.insert(each.Roles.front());
        // An exception in one case is reported as a failure of that case, and the remaining cases
        // still run.
        EXPECT_NO_THROW(accepted.merge(Play(each)));
    }
    // A role newly added to Rolls fails here until it gets a case or a place in NothingToDo.
    // Counting starts at 1, so the value 0 needs neither.
    for (int value = 1; value < RollCount; ++value)
        EXPECT_TRUE(covered.contains(Rolls{value})) << GetRollName(Rolls{value});

    // Each code that a player may send comes from a control of the table; a code of a role's own, from one of his.
    for (const ActionRule& rule : ActionRules()) {
        // Compares the code alone, so it does not matter which role's case sent it.
        const auto isSent = [&](const auto& roleAndCode) { return roleAndCode.second == rule.Code; };
        // The moderator's codes are not played in these cases, and a role's own codes are left to
        // the stricter loop below.
        if (rule.Sender.Kind == From::Moderator || IsOwnCode(rule) || IsUnoffered(rule.Code, None)) continue;
        EXPECT_TRUE(std::ranges::any_of(accepted, isSent)) << static_cast<int>(rule.Code);
    }
    for (const ActionRule& rule : ActionRules()) {
        if (!IsOwnCode(rule)) continue;
        // Here the pair must match: a code shared by several roles needs an accepted sending from
        // each of them. The Doctor's success says nothing for another role that the same rule
        // names.
        for (const Rolls role : rule.Sender.Roles) {
            if (role == None || IsUnoffered(rule.Code, role)) continue;
            EXPECT_TRUE(accepted.contains({role, rule.Code}))
                << GetRollName(role) << " " << static_cast<int>(rule.Code);
        }
    }
}

// Guards the list itself. A role that gains a night action or a rule of its own fails here, and
// once it is taken out of NothingToDo the test above demands a case for it.
TEST(EveryRole, ThoseWithNothingToDoHaveNoCodeOfTheirOwn) {
    for (const Rolls role : NothingToDo) {
        EXPECT_EQ(GetRollActions(role), Code::None) << GetRollName(role);
        for (const ActionRule& rule : ActionRules()) {
            // The rule table is asked as well as GetRollActions, since a role could be named in a
            // rule and still have no action there.
            EXPECT_FALSE(IsOwnCode(rule) && rule.Sender.Names(role))
                << GetRollName(role) << " " << static_cast<int>(rule.Code);
        }
    }
}

}  // namespace
}  // namespace pelmix::mafia
