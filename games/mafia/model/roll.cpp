/*
 * Sets up a seat for its role and answers the questions about it that take more than a glance at
 * one field. The counters and shields that a role starts with stand in two tables of pointers to
 * members, and `TakeRole` copies the rows of the role into the seat. The constructor goes the same
 * way, so on a new seat a field without a row keeps its default from the header. The shot and kill
 * methods change this seat alone, while the Malaria check needs the game to look up other seats.
 */
#include "games/mafia/model/roll.h"

#include <algorithm>

#include "games/mafia/model/game.h"
#include "protocol/game_types.h"

namespace pelmix::mafia {
namespace {

// One table row: a holder of `Name` starts with `Start` in the member that `Field` points to. The
// template lets the counters and the flags share one loop.
template <class Value>
struct StartingValue {
    Rolls Name;
    Value Roll::* Field;
    Value Start;
};

// Large ordinary counts instead of a special marker, so code that tests or lowers a counter needs
// no separate case for unlimited use.
constexpr int EndlessHeals = 1000;
constexpr int EndlessQueries = 10000;
constexpr int EndlessFakeGuns = 100;

// A role has one row for each field it needs: investigator gets `CountOfTarget` 2 and
// `investigatorCount` 1. A new seat whose role has no `CountOfTarget` row keeps the default of 1.
constexpr StartingValue<int> StartingCounters[] = {
    {Rolls::Doctor, &Roll::Heal, EndlessHeals},
    {Rolls::AdvancedDoctor, &Roll::Heal, EndlessHeals},
    {Rolls::DoctorLector, &Roll::Heal, EndlessHeals},
    {Rolls::Sniper, &Roll::sniperShot, 1},
    {Rolls::AdvancedSniper, &Roll::sniperShot, 2},
    {Rolls::Mayor, &Roll::Veto, 1},
    {Rolls::Ghazi, &Roll::Veto, 1},
    {Rolls::Detective, &Roll::detectorQuery, EndlessQueries},
    {Rolls::Bulletproof, &Roll::gameQuery, 2},
    {Rolls::Psychiatrist, &Roll::silentCount, 2},
    {Rolls::Prisoner, &Roll::PrisonCount, 2},
    {Rolls::Escort, &Roll::EscortCount, 2},
    {Rolls::Rifleman, &Roll::Rifleman_FakeGunsCount, EndlessFakeGuns},
    {Rolls::Rifleman, &Roll::Rifleman_RealGunsCount, 1},
    {Rolls::AdvancedRifleman, &Roll::Rifleman_FakeGunsCount, EndlessFakeGuns},
    {Rolls::AdvancedRifleman, &Roll::Rifleman_RealGunsCount, 3},
    {Rolls::investigator, &Roll::CountOfTarget, 2},
    {Rolls::investigator, &Roll::investigatorCount, 1},
    {Rolls::CitizianLawer, &Roll::CitizianLawerAbility, 1},
    {Rolls::Spider, &Roll::CountOfTarget, 2},
    {Rolls::Hacker, &Roll::CountOfTarget, 2},
    {Rolls::BusDriver, &Roll::CountOfTarget, 2},
    {Rolls::Malaria, &Roll::CountOfTarget, 2},
    {Rolls::AdvancedDetective, &Roll::CountOfTarget, 2},
    {Rolls::Quellmoor, &Roll::CountOfTarget, 3},
    {Rolls::Jigsaw, &Roll::CountOfTarget, 3},
    {Rolls::ProfessionalLeon, &Roll::LeonShotsCount, 2},
    {Rolls::Negotiatir, &Roll::NegotiatirCount, 1},
    {Rolls::angel, &Roll::AngelCount, 1},
    {Rolls::KanesFellowCitizen, &Roll::KanesFellowCitizenShotCount, 1},
    {Rolls::Constantine, &Roll::ConstantineShotsCount, 1},
    {Rolls::Mainegozar, &Roll::MineCount, 1},
    {Rolls::Guide, &Roll::GuideCount, 2},
    {Rolls::Solider, &Roll::SoliderGunsCount, 1},
};

constexpr StartingValue<bool> StartingFlags[] = {
    {Rolls::Bulletproof, &Roll::BulletproofShield, true},
    {Rolls::Guard, &Roll::GuardShield, true},
    {Rolls::Armored, &Roll::IHaveArmor, true},
    {Rolls::ProfessionalLeon, &Roll::LeonShield, true},
    {Rolls::Gravenor, &Roll::GravenorQueryMostNegative, true},
    {Rolls::Bomber, &Roll::BomberHaveBomb, true},
    {Rolls::surrogate, &Roll::SurrogateShield, true},
    {Rolls::Supporter, &Roll::IsSupporter, true},
    {Rolls::God, &Roll::IamGod, true},
};

void ApplyStartingValues(Roll& seat, const auto& table) {
    // Runs through the whole table and does not stop at a match, since a role can have several
    // rows.
    for (const auto& row : table) {
        if (row.Name == seat.Name) seat.*row.Field = row.Start;
    }
}

}  // namespace

// The id must be in place before the role is taken, because `TakeRole` may put it on the seat's
// own exclusion list.
Roll::Roll(Rolls name, std::string userId) : UserID(userId.empty() ? "-1" : std::move(userId)) {
    TakeRole(name);
}

void Roll::TakeRole(Rolls name) {
    Name = name;
    group = GetRollGroup(name);
    ApplyStartingValues(*this, StartingCounters);
    ApplyStartingValues(*this, StartingFlags);
    // Holders of these roles cannot choose themselves, so their own id is excluded from the start.
    if (IsOneOf({Rolls::Bodyguard, Rolls::Lawyer, Rolls::CitizianLawer})) Exclude(UserID, 0);
}

bool Roll::IsRobot() const {
    return IsRobotId(UserID);
}

bool Roll::IsOneOf(std::initializer_list<Rolls> names) const {
    return std::ranges::count(names, Name) > 0;
}

// Takes one point of health, so a seat with 2 survives the first shot and one with 1 dies. The
// role comes back in either case; whether the player died has to be asked with `IsAlive`.
Rolls Roll::TakeShot() {
    --Health;
    return Name;
}

// The advanced sniper is spared both the death and the mark. Any other seat dies at once, however
// much health it has.
void Roll::KillSniperBecauseWrongShot() {
    if (Name == Rolls::AdvancedSniper) return;
    Kill();
    IsKilledSniperBecauseWrongShot = true;
}

bool Roll::MalariaKilledTarget(const MafiaGame& game) const {
    // The size check comes first because `all_of` is true for an empty list. An id without a seat
    // counts as not dead, so the answer is then false.
    return MalariaTargets.size() == 2 && std::ranges::all_of(MalariaTargets, [&](const std::string& id) {
               const Roll* infected = game.GetRoll(id);
               return infected && !infected->IsAlive();
           });
}

// Does not look for an earlier entry, so the same target may be listed twice.
void Roll::Exclude(const std::string& targetId, int day) {
    NotSelectUsersForTarget.push_back({day, 0, "", targetId});
}

// Any entry for the target counts, whatever its day.
bool Roll::HasExcluded(const std::string& targetId) const {
    return std::ranges::count(NotSelectUsersForTarget, targetId, &ShotSystem2Data::TargetId) > 0;
}

}  // namespace pelmix::mafia
