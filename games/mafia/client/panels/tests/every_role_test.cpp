// For every role, the controls that the table offers send what the real server accepts.
#include <set>

#include "games/mafia/client/panels/tests/seated_player.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/scenarios/scenarios.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// Brings the game to where the player's chance is coming. "p1" holds the case's second role; "p5" to "p9" are citizens.
using Opening = std::function<void(Table&)>;

void AtNight(Table& table) {
    table.StartNextNight();
}

void OnFirstNight(Table& table) {
    table.Game().IsFirstDay = false;
    StartNight(table.Ctx());
}

void FromTheStart(Table& table) {
    table.Start();
}

void ByDay(Table& table) {
    table.SkipOpening();
    table.Game().CurrentDay = 2;
    table.StartTalk();
}

Opening WithDead(UserIds dead, Opening then = AtNight) {
    return [=](Table& table) {
        for (const std::string& id : dead) table[id].Kill();
        then(table);
    };
}

Opening AfterDeed(Deed deed, bool untilMorning = false) {
    return [=](Table& table) {
        table.OpenNight();
        table.Send(deed);
        if (untilMorning) table.AdvanceUntil([&] { return table.View("p0").GameTime == Times::Day; });
    };
}

// Starts this phase in the middle of a day that every client has seen.
Opening InPhase(std::function<Task<>(MafiaContext&)> phase) {
    return [=](Table& table) {
        ByDay(table);
        table.AdvanceUntil([&] { return !table.Inbox["p0"].empty(); });
        table.Ctx().Phases.StartNewGamePhase(phase(table.Ctx()));
    };
}

Opening TestamentOf(std::string userId) {
    return InPhase([=](MafiaContext& ctx) { return PlayVasiat(ctx, {.playerUserId = userId}); });
}

// The whole town votes against "p7" for as long as there is a vote on him.
void CondemningP7(Table& table) {
    ByDay(table);
    for (const auto [phase, code] :
         {std::pair{Times::VottingTime, Code::Vot}, {Times::VottingForRemovePlayer, Code::RemovePlayerVot}}) {
        const MafiaGame& game = table.Game();
        table.AdvanceUntil([&] { return (game.GameTime == phase && game.Nobat == "p7") || game.IsMayorDecisionTime; });
        for (int voter = 1; voter < 12; ++voter) table.Send("p" + std::to_string(voter), code, {"p7"});
    }
}

void OnThirdDaysVote(Table& table) {
    InPhase(VotingTime)(table);
    table.Game().CurrentDay = 3;
}

void AfterHannibalsChoice(Table& table) {
    table.Start();
    table.AdvanceToCall(Hannibal, Code::Hannibal_WakeUpForPurchase);
    table.Send(Hannibal, Code::Hannibal_PurchaseTarget, {"p0"});
}

// "p0" is elected trusted player.
void AsTrustedPlayer(Table& table) {
    InPhase(StartVotingForSelectAdjective)(table);
    while (table.Game().GameTime != Times::AdjectiveSpecking) {
        const std::string voter = table.Game().Nobat;
        table.Send(voter, Code::Vot, {"p0"});
        table.AdvanceUntil([&] { return table.Game().Nobat != voter; });
    }
}

struct Case {
    std::vector<Rolls> Roles;  // the player's own first
    std::string Controls;
    Opening Open = AtNight;
    // Where the act depends on an earlier one, its outcome is checked too.
    std::string DeadByMorning;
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
constexpr Rolls TwoTapsAtNight[] = {investigator, Spider, Hacker, BusDriver, AdvancedPsychologist, AdvancedDetective, Architect};
// The moderator's tools are no ability.
constexpr Rolls NothingToDo[] = {
    OrdinaryCitizen, Invulnerable, Armored, Commander, Joker, Infiltrator, Immortal, God, Suspect, Syndicate, ToleGorge,
    Supporter,
};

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
        {{AdvancedRifleman}, "p7 giveGun/real"},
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
    };
    for (const Rolls role : OneTapAtNight) cases.push_back({{role}, "p7"});
    for (const Rolls role : TwoTapsAtNight) cases.push_back({{role}, "p7 p8"});
    return cases;
}
// clang-format on

void Play(const Case& each) {
    SeatedPlayer player(each.Roles, each.Setup);
    each.Open(player.Server);
    player.Use(each.Controls);
    EXPECT_FALSE(player.Sent.empty());
    EXPECT_THAT(player.Refused, testing::IsEmpty());
    if (each.DeadByMorning.empty()) return;
    player.Server.FinishNight();
    EXPECT_THAT(player.Server.Dead(), testing::Contains(each.DeadByMorning));
}

TEST(EveryRole, ItsControlsSendWhatTheServerAccepts) {
    std::set<Rolls> covered(std::begin(NothingToDo), std::end(NothingToDo));
    for (const Case& each : AllCases()) {
        SCOPED_TRACE(GetRollName(each.Roles.front()) + ": " + each.Controls);
        covered.insert(each.Roles.front());
        EXPECT_NO_THROW(Play(each));
    }
    for (int value = 1; value < RollCount; ++value)
        EXPECT_TRUE(covered.contains(Rolls{value})) << GetRollName(Rolls{value});
}

}  // namespace
}  // namespace pelmix::mafia
