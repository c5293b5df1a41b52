/*
 * Composes a scenario from one counter per role, indexed by the role's number, while showing one
 * column of roles at a time. Changes to a counter or the column go through Refresh, which rebuilds
 * the visible rows. GetRollsFromUI expands the counters of all columns into a flat list, and the
 * totals, the role list and MakeSenario work from that.
 */
#include "games/mafia/client/editor/scenario_editor.h"

#include "client/core/client_code.h"
#include "client/lobby/role_list.h"
#include "games/mafia/client/editor/scenario_rules.h"

namespace pelmix::mafia {
namespace {

// These values also index the list returned by ColumnCounts, so its order has to follow this one.
enum { MafiaColumn, CityColumn, MostaghelColumn, ColumnCount };  // "mostaghel": independent

std::vector<Rolls> RollsOfColumn(int column) {
    std::vector<Rolls> rolls;
    for (int value = 1; value < RollCount; ++value) {
        const Group side = GetRollGroup(Rolls{value});
        const int own = side == Group::Mafia ? MafiaColumn : side == Group::Citizen ? CityColumn : MostaghelColumn;
        // A role of Group::Other falls through to the independents' column above, so it is
        // excluded here and appears in no column.
        if (side != Group::Other && own == column) rolls.push_back(Rolls{value});
    }
    return rolls;
}

}  // namespace

ScenarioEditor::ScenarioEditor(ClientCode& client, ScenarioList& scenarios, const RoleCatalogue& roles)
    : ClientScreen(client, "scenarioEditor", ViewUrl("Pelmix.MafiaEditor", "ScenarioEditorView")),
      _scenarios(scenarios),
      _roles(roles) {
    client.AddOverlay(*this);
}

// Each opening starts from zero counters and an empty name. SetColumn comes last because its
// Refresh publishes the cleared values.
void ScenarioEditor::OnShown() {
    _counts = {};
    _senarioName.clear();
    SetColumn(MafiaColumn);
}

void ScenarioEditor::Refresh() {
    std::vector<Row> rows;
    for (const Rolls roll : RollsOfColumn(_column)) rows.push_back({roll, _counts[static_cast<int>(roll)]});
    _rows.Assign(std::move(rows));
    emit changed();
}

void ScenarioEditor::SetColumn(int column) {
    _column = column;
    Refresh();
}

void ScenarioEditor::SetCount(int roll, int count) {
    // A role number outside the array throws std::out_of_range. A count of -1 becomes 0; left
    // negative, it would turn into a huge unsigned length in GetRollsFromUI's insert.
    _counts.at(roll) = std::max(count, 0);
    Refresh();
}

std::vector<Rolls> ScenarioEditor::GetRollsFromUI() const {
    std::vector<Rolls> rolls;
    for (int column = 0; column < ColumnCount; ++column) {
        // A role is repeated as often as its counter says: 2 of one role and 1 of another give
        // three entries, and 0 adds nothing.
        for (const Rolls roll : RollsOfColumn(column)) rolls.insert(rolls.end(), _counts[static_cast<int>(roll)], roll);
    }
    return rolls;
}

QList<int> ScenarioEditor::ColumnCounts() const {
    const std::vector<Rolls> rolls = GetRollsFromUI();
    return {GetGropuCount(Group::Mafia, rolls), GetGropuCount(Group::Citizen, rolls), CountIndependents(rolls)};
}

QString ScenarioEditor::InfoText() const {
    const QList<int> counts = ColumnCounts();
    return ToQt("شهروند: " + std::to_string(counts[CityColumn]) + " مافیا: " + std::to_string(counts[MafiaColumn]) +
                " مستقل: " + std::to_string(counts[MostaghelColumn]) + " کلیک کنید");
}

void ScenarioEditor::HelpOrInfo(int roll) {
    ShowRoleHelp(_client, _roles, Rolls{roll});
}

void ScenarioEditor::ShowSelectedRolls() {
    ShowRoleList(_client, _roles, GetRollsFromUI(), "هنوز نقشی انتخاب نکرده‌اید");
}

void ScenarioEditor::MakeSenario() {
    const std::optional<Outcome> refusal = _scenarios.MakeSenario(ToStd(_senarioName.trimmed()), GetRollsFromUI());
    // A refusal leaves the page open with the name and counters intact, so they can be corrected.
    refusal ? _client.TimerWindowseOpen(refusal->Text, refusal->Seconds) : Hide();
}

}  // namespace pelmix::mafia
