/*
 * Translates between scenarios in memory and their JSON text, where roles are stored by name.
 * Reading converts entry by entry, so an unusable scenario is counted and skipped without losing
 * the others. Both written forms, plain and indented, can be read back by ParseSenarios.
 */
#include "games/mafia/client/editor/scenario_format.h"

#include "games/mafia/client/editor/scenario_rules.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {

struct MafiaSenarioSaveData {
    Text Name;
    std::vector<std::string> Rolls;
};
PELMIX_RECORD(MafiaSenarioSaveData, "MafiaSenarioSaveData", Name, Rolls);

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// One unusable role rejects the whole scenario, since leaving it out would change the number of
// players.
std::optional<MafiaSenarioData> Convert(const MafiaSenarioSaveData& stored) {
    // A table has no more seats than this.
    if (std::ssize(stored.Rolls) > MostRolls) {
        Log::Warning("Senario '{}' has {} rolls. Deleting it.", stored.Name.Str(), stored.Rolls.size());
        return std::nullopt;
    }
    MafiaSenarioData senario{.Name = stored.Name};
    for (const std::string& name : stored.Rolls) {
        // A role's number would be read too, but only its name counts here.
        const std::optional<Rolls> roll = GetRollFromName(name);
        // The cast turns a negative value into a very large one, so one comparison checks both
        // ends of the range before GetRollName is called.
        if (!roll || static_cast<unsigned>(*roll) >= RollCount || GetRollName(*roll) != name) {
            Log::Warning("Roll '{}' not found in enum. Deleting senario '{}'.", name, stored.Name.Str());
            return std::nullopt;
        }
        senario.Rolls.push_back(*roll);
    }
    return senario;
}

}  // namespace

std::optional<ReadSenarios> ParseSenarios(std::string_view text) {
    // The mark has to go first, otherwise the test for the opening bracket would fail on an
    // exported file.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    // Empty text also ends here. The text "[]" passes and gives a result with no scenarios and an
    // invalid count of 0.
    if (!Trim(text).starts_with('[')) return std::nullopt;
    const auto entries = ReadJson<std::vector<MafiaSenarioSaveData>>(text, Dialect::Plain);
    ReadSenarios read;
    for (const MafiaSenarioSaveData& stored : entries) {
        if (std::optional<MafiaSenarioData> senario = Convert(stored)) {
            read.Valid.push_back(std::move(*senario));
        } else {
            ++read.InvalidCount;
        }
    }
    return read;
}

std::string WriteSenarios(const Senarios& senarios) {
    std::vector<MafiaSenarioSaveData> stored;
    for (const MafiaSenarioData& senario : senarios) {
        stored.push_back({.Name = senario.Name});
        for (const Rolls roll : senario.Rolls) stored.back().Rolls.push_back(GetRollName(roll));
    }
    return WriteJson(stored, Dialect::Plain);
}

std::string WriteSenariosForExport(const Senarios& senarios) {
    return std::string(ByteOrderMark) + IndentJson(WriteSenarios(senarios));
}

}  // namespace pelmix::mafia
