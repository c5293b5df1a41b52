/*
 * Answers questions about a role from constant tables and from the enumerator's name, without any
 * game state. The side comes from two lists and a few single cases, the night action from a table
 * of role and code pairs. Both lookups have a default, so a role that is added to the enum
 * compiles without an entry here and then counts as a citizen without a night code. The two name
 * functions are each other's inverse and use no table of their own.
 */
#include "games/mafia/model/roles.h"

#include <algorithm>
#include <utility>

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Holds at most one row per role, because the lookup stops at the first match and would never
// reach a second. Several roles may share a code: Godfather, OrdinaryMafia, Gravenor and Lover all
// send `MafiaShot`, so the code alone does not tell which role acted. The order of the rows has no
// meaning.
constexpr std::pair<Rolls, Code> NightCodes[] = {
    {Rolls::Doctor, Code::PowerfullDoctorSave},
    {Rolls::Sniper, Code::sniperShot},
    {Rolls::Mayor, Code::Veto},
    {Rolls::Detective, Code::detectorQueryAction},
    {Rolls::Bulletproof, Code::gameQuery},
    {Rolls::Psychiatrist, Code::silent},
    {Rolls::Prisoner, Code::SendToPrison},
    {Rolls::Escort, Code::Escort},
    {Rolls::ResearchFellow, Code::JoinToResearchFollow},
    {Rolls::commando, Code::CommandoShot},
    {Rolls::Reporter, Code::Reporter},
    {Rolls::Oshen, Code::OshenTarget},
    {Rolls::Bodyguard, Code::Bodyguard},
    {Rolls::ProfessionalLeon, Code::LeonShot},
    {Rolls::Godfather, Code::MafiaShot},
    {Rolls::OrdinaryMafia, Code::MafiaShot},
    {Rolls::HostageTaker, Code::GetHostage},
    {Rolls::Negotiatir, Code::Negotiator},
    {Rolls::Gravenor, Code::MafiaShot},
    {Rolls::DoctorLector, Code::HealToMafia},
    {Rolls::Natasha, Code::Natashaii},
    {Rolls::Impostor, Code::Impose},
    {Rolls::Lawyer, Code::Lawyer},
    {Rolls::Magician, Code::MagicianTarget},
    {Rolls::Shaughter, Code::Shaughter},
    {Rolls::Hero, Code::Hero},
    {Rolls::angel, Code::Angel},
    {Rolls::Matador, Code::MatadorTarget},
    {Rolls::KanesFellowCitizen, Code::KanesFellowCitizenShot},
    {Rolls::Constantine, Code::ConstantineShot},
    {Rolls::Mainegozar, Code::MineghozarTarget},
    {Rolls::Guide, Code::GuideTarget},
    {Rolls::CitizianLawer, Code::CitizianLawyerAction},
    {Rolls::MohafezNamaiande, Code::MohafezNamaiandeh},
    {Rolls::Blacksmith, Code::BlacksmithShot},
    {Rolls::Solider, Code::SoliderTarget},
    {Rolls::Killer, Code::Killer},
    {Rolls::Zudiak, Code::ZudiakTarget},
    {Rolls::FreemasonryModerator, Code::FreemasonryModeratorTarget},
    {Rolls::Freemasonry, Code::FreemasonryModeratorTarget},
    {Rolls::BusDriver, Code::BusDriverTarget},
    {Rolls::Herbalist, Code::HerbalistTarget},
    {Rolls::Wizard, Code::WizardTarget},
    {Rolls::Ostrakar, Code::OstrakarAction},
    {Rolls::surrogate, Code::SurrogateTarget},
    {Rolls::Prosecutor, Code::ProsecutorAction},
    {Rolls::Hezarchehreh, Code::HezarchehrehTarget},
    {Rolls::Gorgnama, Code::GorgnamaTarget},
    {Rolls::Dozd, Code::DozdTarget},
    {Rolls::MardeGhavi, Code::MardeGhaviTarget},
    {Rolls::Yakuza, Code::YakuzaTarget},
    {Rolls::Kharabkar, Code::KharabKarTarget},
    {Rolls::Ghazi, Code::GhaziTarget},
    {Rolls::Saqi, Code::SaqiTarget},
    {Rolls::Anarchist, Code::AnashistTarget},
    {Rolls::Jigsaw, Code::JigsawTarget},
    {Rolls::Malaria, Code::MalariaTarget},
    {Rolls::Hunter, Code::HunterTarget},
    {Rolls::MafiaSpecial, Code::MafiaSpecialTarget},
    {Rolls::AdvancedSniper, Code::AdvancedsniperShot},
    {Rolls::AdvancedDetective, Code::AdvancedDetectiveTargets},
    {Rolls::Lover, Code::MafiaShot},
    {Rolls::Hannibal, Code::Hannibal_NightTarget},
    {Rolls::Shadow, Code::Shadow_Target},
    {Rolls::HannibalHero, Code::HannibalHero_Target},
    {Rolls::Architect, Code::Architect_PlaceCard},
    {Rolls::Avenger, Code::Avenger_SelectTarget},
    {Rolls::Natli, Code::NatliTarget},
    {Rolls::Varkel, Code::VarkelTarget},
    {Rolls::Jonathan, Code::JonathanTarget},
    {Rolls::Caroline, Code::CarolineTarget},
    {Rolls::Triple, Code::TripleMissionTarget},
};

}  // namespace

// Never returns `None` or `All`. `Rolls::None` is in no list and so comes out as a citizen, which
// agrees with the default `group` of a seat.
Group GetRollGroup(Rolls roll) {
    using enum Rolls;
    // The role test counts the members of each side, 30 here and 11 in the next list, so moving a
    // role to another side means changing those numbers too. The lists must not overlap: a role in
    // both would count as Mafia, which is checked first.
    static constexpr Rolls mafiaSide[] = {Godfather,    OrdinaryMafia, HostageTaker, Nato,   Negotiatir, Gravenor,
                                          DoctorLector, Natasha,       Impostor,     Lawyer, Magician,   Bomber,
                                          Terrorist,    Shaughter,     Matador,      Yaghi,  Hacker,     Infiltrator,
                                          Wizard,       Dozd,          MardeGhavi,   Yakuza, Kharabkar,  MafiaSpecial,
                                          AdvancedNato, Lover,         Hannibal,     Shadow, Natli,      Varkel};
    static constexpr Rolls independents[] = {Killer,    Joker,     Zudiak, Sherlock, JackSparrow, Hezarchehreh,
                                             Syndicate, Anarchist, Jigsaw, Malaria,  Supporter};

    if (std::ranges::count(mafiaSide, roll) > 0) return Group::Mafia;
    if (std::ranges::count(independents, roll) > 0) return Group::Group3;
    if (roll == Gorgnama || roll == ToleGorge) return Group::Gorgine;
    // The moderator gets a side of his own, so that neither `IsMafia` nor `IsCitizen` holds for
    // his seat.
    return roll == God ? Group::Other : Group::Citizen;
}

// `None` does not mean that a role has no ability. Rifleman has no row here, although his seat
// starts with real and fake guns.
AdditionalAction GetRollActions(Rolls roll) {
    const auto row = std::ranges::find(NightCodes, roll, &std::pair<Rolls, Code>::first);
    return row == std::end(NightCodes) ? Code::None : row->second;
}

// Renaming an enumerator changes this text, and names that were stored or sent before would no
// longer read back.
std::string GetRollName(Rolls roll) {
    return EnumName(roll);
}

// Accepts the exact spelling only: "Doctor" gives the role, while "doctor" and a number such as
// "2" give an empty result that the caller has to handle.
std::optional<Rolls> GetRollFromName(std::string_view name) {
    return ParseEnum<Rolls>(name);
}

}  // namespace pelmix::mafia
