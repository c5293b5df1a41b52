// What server and client both know about a role: its side, its name and the code of its night action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "games/mafia/model/action_code.h"
#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

enum class Group : std::int32_t {
    None = 0,
    All = 1,
    Mafia = 2,
    Citizen = 3,
    Group3 = 4,   // the independents, each playing for himself
    Other = 5,    // the moderator
    Gorgine = 6,  // the wolves
};

inline constexpr int RollCount = 113;

// The side that a role starts on. Every value that is not listed for another side is a citizen.
Group GetRollGroup(Rolls roll);

// The code that the role's regular night picker sends, or `None`.
AdditionalAction GetRollActions(Rolls roll);

// The enumerator's own name, as it travels in guesses, reveals and stored games.
std::string GetRollName(Rolls roll);
std::optional<Rolls> GetRollFromName(std::string_view name);

}  // namespace pelmix::mafia
