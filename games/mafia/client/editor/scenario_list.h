// The player's scenarios, the selected one, and the files that keep them and the last group name.
#pragma once

#include <filesystem>
#include <optional>

#include "games/mafia/client/editor/scenario_format.h"

namespace pelmix::mafia {

// What the player is told, and for how long.
struct Outcome {
    std::string Text;
    float Seconds = 3;
};

class ScenarioList {
public:
    explicit ScenarioList(const std::filesystem::path& dataPath);

    // An empty list is refilled with the built-in scenarios. The first scenario is selected.
    void LoadInternalData();
    std::string LoadGroupName() const;
    void SaveGroupName(const std::string& name) const;

    const Senarios& All() const { return mafiaSenarioDatas; }
    // Null when the list is empty.
    const MafiaSenarioData* SelectedSenario() const;
    static bool IsBuiltIn(std::string_view name);

    // False for an unknown name.
    bool SelectMafiaSenario(std::string_view name);
    // These two give the reason when they change nothing.
    std::optional<Outcome> MakeSenario(const std::string& name, const std::vector<Rolls>& rolls);
    std::optional<Outcome> DeleteSenario(std::string_view name);

    Outcome Export(const std::filesystem::path& file) const;
    // The file's valid scenarios replace the whole list.
    Outcome Import(const std::filesystem::path& file);

private:
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    bool ReadScenarioFile();
    // Saves the list and only then adopts it; when it cannot be saved, nothing changes.
    std::optional<Outcome> SaveMafiaData(Senarios senarios, std::size_t selected);

    std::filesystem::path _scenarioFile;
    std::filesystem::path _groupNameFile;
    Senarios mafiaSenarioDatas;
    std::size_t _selected = 0;
};

}  // namespace pelmix::mafia
