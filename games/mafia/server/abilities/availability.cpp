/*
 * Answers questions about the state of play without changing the game or a seat, and works each
 * answer out anew on every call. CanUseAbility checks the moment and the seat's freedom, then asks
 * HasAbilityTonight. That settles the roles with a night rule of their own and leaves the rest to
 * HasAbilityOnLaterNights, which reads the tables below. The CheckActive functions and
 * GetMafiaImportancy scan the seats instead, so they follow deaths and spent charges at once.
 */
#include "games/mafia/server/abilities/availability.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;

// clang-format off
constexpr Rolls UnlimitedAbilities[] = {
    Wizard, BusDriver, Doctor, Priest, Badger, Detective, Sherlock, Ostrakar, DoctorLector, Escort, ResearchFellow,
    Natasha, Impostor, Reporter, Bodyguard, Lawyer, Magician, Shaughter, Hero, Matador, Hacker, Blacksmith,
    MohafezNamaiande, Gravenor, Godfather, Nato, Negotiatir, Guide, Freemasonry, FreemasonryModerator, Gorgnama, Dozd,
    MardeGhavi, Yakuza, Kharabkar, Saqi, Anarchist, Jigsaw, Hunter, Hezarchehreh, MafiaSpecial, AdvancedNato,
    AdvancedPsychologist, AdvancedSniper, AdvancedDoctor, Lover, OrdinaryMafia, AdvancedDetective, Shadow, HannibalHero,
    Natli, Monika, Caroline, Hannibal,
};

// The order is the rank: GetMafiaImportancy takes the first role here that it finds in the game. A
// role left out can never act for the Mafia.
constexpr Rolls MafiaRanks[] = {
    Godfather, Gravenor, Lover, Negotiatir, Nato, MardeGhavi, Hannibal, Shadow, AdvancedNato, Natli, Yakuza, Kharabkar,
    Bomber, Magician, Hacker, Varkel, DoctorLector, HostageTaker, Matador, Impostor, Natasha, Lawyer, Terrorist,
    Shaughter, Yaghi, Infiltrator, Wizard, MafiaSpecial, OrdinaryMafia, Dozd,
};
// clang-format on

struct CountedAbility {
    Rolls Name;
    // A pointer to a member, so that one loop can read a different counter for each role.
    int Roll::* UsesLeft;
};

// A role here is decided by its counter alone, at least 1 being enough, and never reaches the
// later lists. Two roles may name the same field, since every seat has its own copy.
constexpr CountedAbility CountedAbilities[] = {
    {Herbalist, &Roll::ContOfUseAbbility},
    {Sniper, &Roll::sniperShot},
    {Prosecutor, &Roll::ContOfUseAbbility},
    {Psychiatrist, &Roll::silentCount},
    {Prisoner, &Roll::PrisonCount},
    {investigator, &Roll::investigatorCount},
    {ProfessionalLeon, &Roll::LeonShotsCount},
    {KanesFellowCitizen, &Roll::KanesFellowCitizenShotCount},
    {Constantine, &Roll::ConstantineShotsCount},
    {Mainegozar, &Roll::MineCount},
    {CitizianLawer, &Roll::CitizianLawerAbility},
    {Solider, &Roll::SoliderGunsCount},
    {Bulletproof, &Roll::gameQuery},
    {angel, &Roll::AngelCount},
};

struct OneTimeAbility {
    Rolls Name;
    // True means that the ability is gone, so the lookup negates it.
    bool Roll::* IsSpent;
};

constexpr OneTimeAbility OneTimeAbilities[] = {
    {Spider, &Roll::HasUsedSpiderAbilitySuccessfully},
    {commando, &Roll::CommandoIsUsedAbility},
    {Architect, &Roll::ArchitectCardUsed},
    {Avenger, &Roll::AvengerIsUsedAbility},
    {Varkel, &Roll::VarkelIsUsedAbility},
    {Jonathan, &Roll::JonathanIsUsedAbility},
};

// The first list that names the role gives the answer. The caller has already ruled out the first
// night.
bool HasAbilityOnLaterNights(const MafiaGame& game, const Roll& seat) {
    for (const CountedAbility& ability : CountedAbilities) {
        if (ability.Name == seat.Name) return seat.*ability.UsesLeft >= 1;
    }
    for (const OneTimeAbility& ability : OneTimeAbilities) {
        if (ability.Name == seat.Name) return !(seat.*ability.IsSpent);
    }
    switch (seat.Name) {
        case Rifleman:
        case AdvancedRifleman: return seat.Rifleman_FakeGunsCount >= 1 || seat.Rifleman_RealGunsCount >= 1;
        case Bomber: return seat.BomberHaveBomb;
        // Even nights only: open on night 2 and night 4, closed on night 3.
        case Zudiak: return game.CurrentNight % 2 == 0;
        // Open until both teammate places are filled; ProcessOshenTarget fills them one by one.
        case Oshen: return seat.OshenTrammate_1_UserId.empty() || seat.OshenTeammate_2_UserId.empty();
        case Triple: return !seat.TripleIsUsedAbility && game.TripleMissionHolderId.empty();
        // A role that appears in no list has no night ability.
        default: return std::ranges::count(UnlimitedAbilities, seat.Name) > 0;
    }
}

// The test may be a lambda or a pointer to a bool member such as &Roll::BombOnMe, because
// std::ranges::any_of can invoke both.
bool AnySeat(const MafiaGame& game, auto test) {
    return std::ranges::any_of(game.RollList, test);
}

}  // namespace

// The order matters: the roles answered before the last line escape its bar on the first night.
bool HasAbilityTonight(const MafiaGame& game, const Roll& seat) {
    if (seat.IsOneOf({surrogate, Quellmoor, Malaria})) return game.IsFirstNight;
    if (seat.Name == JackSparrow) return true;
    if (seat.Name == Killer) return !game.IsExistRoll(Godfather, true);
    // With a bomb on any seat the ability stays open, even if BomberHaveBomb is false. Otherwise
    // the Bomber falls through to the later rule.
    if (seat.Name == Bomber && AnySeat(game, &Roll::BombOnMe)) return true;
    // On the purchase night only the unfinished purchase counts. On other nights Hannibal falls
    // through to the unlimited list.
    if (seat.Name == Hannibal && game.GameTime == Times::Hannibal_PurchaseNight) return !game.IsHannibalPurchaseDone;
    return !game.IsFirstNight && HasAbilityOnLaterNights(game, seat);
}

bool CanUseAbility(const MafiaGame& game, const Roll& seat) {
    const bool isNight = game.GameTime == Times::Night || game.GameTime == Times::Hannibal_PurchaseNight;
    const bool isFree = isNight && seat.IsAlive() && !seat.IsGetHostage && !seat.IamTargetOfMagician;
    // Nothing stops an angel, not even death.
    return (isFree || seat.Name == angel) && HasAbilityTonight(game, seat);
}

// Only the four healing and guarding roles grow with the table; every other role uses the number
// stored in its seat.
int GetCountOfTarget(const MafiaGame& game, const Roll& seat) {
    if (!seat.IsOneOf({Doctor, Guard, AdvancedDoctor, AdvancedGuard})) return seat.CountOfTarget;

    constexpr int PlayersForEachFurtherTarget[] = {8, 13, 20};
    const int alive = game.AlivePlayersCount();
    int count = 1;
    // Each threshold reached adds one: 14 living players pass 8 and 13, which gives 3.
    for (const int players : PlayersForEachFurtherTarget) count += alive >= players ? 1 : 0;
    // Only the plain Doctor loses a target here, so his 3 becomes 2. With 7 alive, 1 would become
    // 0, and the last line lifts it back to 1.
    if (seat.Name == Doctor && (game.IsExistRoll(Invulnerable) || game.IsExistRoll(HannibalHero))) --count;
    return std::max(1, count);
}

// An escort stops only a member of the Mafia; the other marks stop anyone.
bool IsBlockedRollToTakeAction(const Roll& seat) {
    return seat.IsGetHostage || (seat.IsEscorted && seat.IsMafia()) || seat.IsDizziness || seat.IamTargetOfMagician ||
           seat.IamTargetOfMatador;
}

std::string GetMafiaImportancy(const MafiaGame& game) {
    // Two full passes, so the lowest living rank comes before a dead Godfather. With the Godfather
    // dead and Nato and Hacker alive, Nato is returned. The dead count only when no listed role is
    // alive.
    for (const bool mustLive : {true, false}) {
        for (const Rolls rank : MafiaRanks) {
            for (const Roll& seat : game.RollList) {
                if (seat.Name == rank && (seat.IsAlive() || !mustLive)) return seat.UserID;
            }
        }
    }
    return NoPlayer;
}

bool CheckActiveNatoii(const MafiaGame& game) {
    return AnySeat(game, [](const Roll& seat) { return seat.IsAlive() && seat.IsOneOf({Godfather, Nato, Gravenor}); });
}

// Two separate searches, because the living negotiator and the dead member are different seats.
bool CheckActiveNegotiatir(const MafiaGame& game) {
    return AnySeat(game,
                   [](const Roll& seat) {
                       return seat.Name == Negotiatir && seat.IsAlive() && seat.NegotiatirCount >= 1;
                   }) &&
           AnySeat(game, [](const Roll& seat) { return seat.IsMafia() && !seat.IsAlive(); });
}

bool CheckActiveSodagari(const MafiaGame& game) {
    return (game.IsExistRoll(investigator) || game.IsExistRoll(Herbalist)) && game.SodagaryCount >= 1;
}

bool CheckActiveYakuzai(const MafiaGame& game) {
    return game.IsExistRoll(Yakuza, true);
}

bool CheckActiveMardeGhaviShot(const MafiaGame& game) {
    return AnySeat(game, [](const Roll& seat) { return seat.Name == MardeGhavi && seat.ContOfUseAbbility >= 1; });
}

bool CheckActiveLoverShot(const MafiaGame& game) {
    // This act opens with the Lover's death, so a living one keeps it closed.
    return AnySeat(game,
                   [](const Roll& seat) { return seat.Name == Lover && !seat.IsAlive() && !seat.LoverAbilityUsed; });
}

bool CheckActiveYaghi(const MafiaGame& game) {
    return AnySeat(game,
                   [](const Roll& seat) { return seat.Name == Yaghi && seat.IsAlive() && !seat.YaghiAbilityUsed; }) &&
           AnySeat(game, [](const Roll& seat) { return seat.IsMafia() && !seat.IsAlive() && seat.Name != Yaghi; });
}

bool CanGetGameQueryWithoutBulletroof(const MafiaGame& game) {
    return game.AllGameQueryCount >= 1 && !game.IsExistRoll(Bulletproof);
}

}  // namespace pelmix::mafia
