/*
 * Tests a player's own role list against one limit after another and answers with the Persian
 * message of the first that fails. An empty message is the only sign of success, so a rule that
 * returned no text would count as kept. Nothing here holds state.
 */
#include "games/mafia/client/editor/scenario_rules.h"

#include <algorithm>

namespace pelmix::mafia {
namespace {

constexpr int CityMargin = 2;
// Each of these may be dealt once at most.
constexpr Rolls KeyRolls[] = {Rolls::General,      Rolls::Mayor,     Rolls::Godfather,
                              Rolls::investigator, Rolls::Herbalist, Rolls::Sacrifice};

std::string FirstBrokenRule(const std::vector<Rolls>& rolls) {
    const auto isRepeated = [&](Rolls roll) { return GetCountOfRoll(roll, rolls) > 1; };
    if (std::ssize(rolls) > MostRolls) return std::to_string(rolls.size()) + " حداکثر تعداد نقش باید 24 عدد باشد";
    if (std::ssize(rolls) < FewestRolls) return std::to_string(rolls.size()) + " حداقل تعداد نقش ها باید 7 عدد باشد";
    if (std::ranges::any_of(KeyRolls, isRepeated))
        return "تعداد برخی نقش های کلیدی (مثل پدرخوانده، شهردار،...) بیش از حد مجاز است";
    // Other groups count for neither side: three mafia, four citizens and a Joker fail, since 4 <
    // 3 + 2.
    if (GetGropuCount(Group::Citizen, rolls) < GetGropuCount(Group::Mafia, rolls) + CityMargin)
        return "تعداد نقش های شهروندی حداقل باید دو عدد بیشتر از مافیا باشد";
    return isRepeated(Rolls::Killer) ? "حداکثر تعداد آدمکش باید یک عدد باشد" : "";
}

}  // namespace

int GetCountOfRoll(Rolls roll, const std::vector<Rolls>& rollList) {
    return static_cast<int>(std::ranges::count(rollList, roll));
}

int GetGropuCount(Group group, const std::vector<Rolls>& rollList) {
    return static_cast<int>(std::ranges::count(rollList, group, GetRollGroup));
}

int CountIndependents(const std::vector<Rolls>& rollList) {
    return GetGropuCount(Group::Group3, rollList) + GetGropuCount(Group::Gorgine, rollList);
}

// Overwrites errorMessage on success too, so a caller may reuse the same string.
bool IsScenarioValid(const std::vector<Rolls>& rolls, std::string& errorMessage) {
    errorMessage = FirstBrokenRule(rolls);
    return errorMessage.empty();
}

}  // namespace pelmix::mafia
