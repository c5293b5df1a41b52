/*
 * Keeps the built-in scenarios in one constant list and finds a role list by its kind. The list is
 * built on the first call and then shared by reference, while the lookup returns a copy that the
 * caller may reorder or shorten.
 */
#include "games/mafia/model/scenarios.h"

#include <algorithm>

namespace pelmix::mafia {

const std::vector<BuiltInSenario>& GetBuiltInSenarios() {
    using enum Rolls;
    // A local static is initialised once, even if several threads make the first call together. A
    // role appears once for each of its holders: the Godfather's scenario names OrdinaryCitizen
    // three times and has twelve entries, as has Zudiak, while the others have ten. No list
    // contains the moderator. A bare `Godfather` is the role here; the scenario of that name needs
    // its `Senario::` prefix.
    static const std::vector<BuiltInSenario> senarios = {
        {Senario::Rifleman,
         "تفنگدار",
         {OrdinaryCitizen, OrdinaryCitizen, Doctor, Detective, commando, Rifleman, Guard, Godfather, Nato,
          HostageTaker}},
        {Senario::Muzakere,
         "مذاکره",
         {OrdinaryCitizen, OrdinaryCitizen, Doctor, Detective, Sniper, Armored, Reporter, Godfather, Negotiatir,
          OrdinaryMafia}},
        {Senario::Bazpors,
         "بازپرس",
         {OrdinaryCitizen, OrdinaryCitizen, Doctor, Detective, investigator, ResearchFellow, Invulnerable, Godfather,
          Nato, Impostor}},
        {Senario::DoctorLecter,
         "دکتر لکتر",
         {Sniper, OrdinaryCitizen, Mayor, Detective, Bulletproof, Psychiatrist, Doctor, Godfather, DoctorLector,
          OrdinaryMafia}},
        {Senario::Zudiak,
         "زودیاک",
         {Zudiak, Detective, Sniper, Rifleman, Mohafez, Oshen, OrdinaryCitizen, OrdinaryCitizen, Gravenor, Doctor,
          Bomber, Magician}},
        {Senario::Godfather,
         "پدرخوانده",
         {Godfather, Negotiatir, Matador, OrdinaryMafia, Doctor, ProfessionalLeon, KanesFellowCitizen, Constantine,
          OrdinaryCitizen, OrdinaryCitizen, OrdinaryCitizen, Quellmoor}},
        {Senario::Namaiandeh,
         "نماینده",
         {Godfather, Yaghi, Hacker, Doctor, Guide, Mainegozar, CitizianLawer, MohafezNamaiande, OrdinaryCitizen,
          OrdinaryCitizen}},
        {Senario::Capo,
         "کاپو",
         {Godfather, surrogate, Wizard, Herbalist, Suspect, Nato, Detective, Doctor, OrdinaryCitizen, OrdinaryCitizen}},
        {Senario::OstrakarVell,
         "مردگان متحرک",
         {OrdinaryCitizen, Badger, Doctor, Ostrakar, investigator, ResearchFellow, Invulnerable, Godfather, Nato,
          OrdinaryMafia}},
    };
    return senarios;
}

std::vector<Rolls> GetSenarioRolls(Senario senario) {
    const auto& all = GetBuiltInSenarios();
    const auto found = std::ranges::find(all, senario, &BuiltInSenario::Kind);
    // `None`, `Clasicc` and `Hannibal` have no entry, so they take the empty branch instead of
    // failing.
    return found == all.end() ? std::vector<Rolls>{} : found->RollList;
}

}  // namespace pelmix::mafia
