// The text of the scenario file and of an exported list: a JSON array of names and role names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

using Senarios = std::vector<MafiaSenarioData>;

struct ReadSenarios {
    Senarios Valid;
    int InvalidCount = 0;  // those with an unknown role, or with more roles than a table has seats
};

// Nothing when the root is no array, as in a file of the earlier layout; a name may hold any word. Throws `JsonError`
// for a malformed text.
std::optional<ReadSenarios> ParseSenarios(std::string_view text);
std::string WriteSenarios(const Senarios& senarios);
// Indented, after a byte-order mark.
std::string WriteSenariosForExport(const Senarios& senarios);

}  // namespace pelmix::mafia
