/*
 * Keeps the scenarios and the selected index in memory and mirrors the list to a file in the data
 * folder. LoadInternalData fills the list, falling back to the built-in scenarios. Making,
 * deleting and importing each prepare a complete new list and hand it to SaveMafiaData, which
 * replaces the old one after the file is written. An empty result from making or deleting means
 * there is nothing to report.
 */
#include "games/mafia/client/editor/scenario_list.h"

#include <algorithm>

#include "games/mafia/client/editor/scenario_rules.h"
#include "games/mafia/model/scenarios.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace pelmix::mafia {
namespace {

namespace fs = std::filesystem;

constexpr float ImportSeconds = 4;
constexpr float ErrorSeconds = 5;

Outcome Failure(const std::exception& error) {
    Log::Error("Error: {}", error.what());
    return {std::string("خطا: ") + error.what(), ErrorSeconds};
}

// Throws for an unreadable and for an empty file, so Import can report both from the same handler
// as malformed JSON.
std::string ReadImportedText(const fs::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        Log::Error("Error reading DIRECT FILE PATH: {}", file.string());
        throw std::runtime_error("خطا در خواندن فایل از مسیر مستقیم: " + file.filename().string());
    }
    if (text->empty()) throw std::runtime_error("فایل خالی است یا خوانده نشد");
    return *text;
}

}  // namespace

ScenarioList::ScenarioList(const fs::path& dataPath)
    : _scenarioFile(dataPath / "Mafia" / "MafiaSenario.txt"),
      _groupNameFile(dataPath / "Mafia" / "MafiaGroupName.txt") {}

// False means that no list was taken from the file; the list in memory is then untouched.
bool ScenarioList::ReadScenarioFile() {
    std::error_code ignored;
    if (!fs::exists(_scenarioFile, ignored)) return false;
    try {
        if (std::optional<ReadSenarios> read = ParseSenarios(ReadFile(_scenarioFile).value_or(""))) {
            mafiaSenarioDatas = std::move(read->Valid);
            return true;
        }
        Log::Warning("MafiaSenario.txt is of an earlier layout. Setting it aside.");
    } catch (const std::exception& error) {
        Log::Error("Error loading MafiaSenario.txt file. File may be corrupt. Setting it aside. Error: {}",
                   error.what());
    }
    // Reached for an earlier layout and for malformed text. It has to happen before
    // LoadInternalData saves to the same path, which would overwrite the old content.
    SetAside(_scenarioFile);
    return false;
}

void ScenarioList::LoadInternalData() {
    const bool wasRead = ReadScenarioFile();
    _selected = 0;
    if (wasRead && !mafiaSenarioDatas.empty()) return;
    // A list still in memory from an earlier load is kept and written again when the file couldn't
    // be used. The built-in scenarios come in when there is nothing in memory, including after
    // reading an empty array.
    if (mafiaSenarioDatas.empty()) {
        for (const BuiltInSenario& builtIn : GetBuiltInSenarios())
            mafiaSenarioDatas.push_back({builtIn.Name, builtIn.RollList});
    }
    // The result can be ignored because the list is already in memory: a failed write still leaves
    // scenarios to choose from.
    SaveMafiaData(mafiaSenarioDatas, 0);
}

std::optional<Outcome> ScenarioList::SaveMafiaData(Senarios senarios, std::size_t selected) {
    try {
        // Writing comes before the assignments below, so on failure the old list and selection
        // both remain.
        WriteFileAtomically(_scenarioFile, WriteSenarios(senarios));
    } catch (const std::exception& error) {
        return Failure(error);
    }
    mafiaSenarioDatas = std::move(senarios);
    _selected = selected;
    return std::nullopt;
}

std::string ScenarioList::LoadGroupName() const {
    return ReadFile(_groupNameFile).value_or("");
}

// A failure is logged and not passed on, so it doesn't stop the room from being submitted.
void ScenarioList::SaveGroupName(const std::string& name) const {
    try {
        WriteFileAtomically(_groupNameFile, name);
    } catch (const std::exception& error) {
        Log::Error("The group name could not be saved: {}", error.what());
    }
}

// Null while the list is empty. The pointer leads into the list and is no longer valid once
// SaveMafiaData replaces it.
const MafiaSenarioData* ScenarioList::SelectedSenario() const {
    return _selected < mafiaSenarioDatas.size() ? &mafiaSenarioDatas[_selected] : nullptr;
}

bool ScenarioList::IsBuiltIn(std::string_view name) {
    return std::ranges::count(GetBuiltInSenarios(), name, &BuiltInSenario::Name) > 0;
}

// Returns the first match; an imported list isn't checked for repeated names.
std::optional<std::size_t> ScenarioList::IndexOf(std::string_view name) const {
    for (std::size_t index = 0; index < mafiaSenarioDatas.size(); ++index) {
        if (mafiaSenarioDatas[index].Name.Str() == name) return index;
    }
    return std::nullopt;
}

bool ScenarioList::SelectMafiaSenario(std::string_view name) {
    const std::optional<std::size_t> index = IndexOf(name);
    _selected = index.value_or(_selected);
    return index.has_value();
}

std::optional<Outcome> ScenarioList::MakeSenario(const std::string& name, const std::vector<Rolls>& rolls) {
    if (name.empty()) return Outcome{"Senario Name is Empety"};
    if (std::string broken; !IsScenarioValid(rolls, broken)) return Outcome{broken};
    if (IndexOf(name)) return Outcome{"نام سناریو تکراری است"};
    Senarios senarios = mafiaSenarioDatas;
    senarios.push_back({name, rolls});
    // The old size is the index of the appended entry: with 4 scenarios the new one gets index 4
    // and becomes selected.
    return SaveMafiaData(std::move(senarios), mafiaSenarioDatas.size());
}

std::optional<Outcome> ScenarioList::DeleteSenario(std::string_view name) {
    if (IsBuiltIn(name)) return Outcome{"سناریو پیش فرض قابل حذف نیست"};
    const std::optional<std::size_t> index = IndexOf(name);
    if (!index) return std::nullopt;
    Senarios senarios = mafiaSenarioDatas;
    senarios.erase(senarios.begin() + static_cast<std::ptrdiff_t>(*index));
    // Keeps the same scenario selected when an earlier one goes. With index 3 selected, deleting 1
    // gives 2, deleting 5 leaves 3, and deleting 3 itself selects 0.
    return SaveMafiaData(std::move(senarios), *index == _selected ? 0 : _selected - (*index < _selected ? 1 : 0));
}

Outcome ScenarioList::Export(const fs::path& file) const {
    try {
        WriteFileAtomically(file, WriteSenariosForExport(mafiaSenarioDatas));
        return {fmt::format("{0} سناریو ذخیره شد", mafiaSenarioDatas.size())};
    } catch (const std::exception& error) {
        return Failure(error);
    }
}

Outcome ScenarioList::Import(const fs::path& file) {
    ReadSenarios read;
    try {
        // Text without an array root becomes an empty result with no invalid entries, so it gets
        // the same message as an empty array.
        read = ParseSenarios(ReadImportedText(file)).value_or(ReadSenarios{});
    } catch (const std::exception& error) {
        Log::Error("Error Importing File: {}", error.what());
        return {std::string("خطا در بارگذاری: ") + error.what(), ErrorSeconds};
    }
    // Returning here keeps the current list, which a save would have replaced with an empty one.
    if (read.Valid.empty())
        return {read.InvalidCount == 0 ? "فایل خالی یا نامعتبر است" : "هیچ سناریوی معتبری یافت نشد", ImportSeconds};

    // The report is put together before the save because the scenarios are moved out of read.Valid
    // there. It is returned if the save has no error of its own.
    std::string report = fmt::format("{0} سناریو بارگذاری شد", read.Valid.size());
    if (read.InvalidCount > 0) report += fmt::format(" ({0} نامعتبر)", read.InvalidCount);
    return SaveMafiaData(std::move(read.Valid), 0).value_or(Outcome{report, ImportSeconds});
}

}  // namespace pelmix::mafia
