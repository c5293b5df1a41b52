// The orders to the player's own soldiers: which of them are chosen, by group, and the word to advance or to camp.
#include <algorithm>
#include <cmath>

#include "games/action/divoruzi/table/divoruzi_table.h"
#include "platform/ui/qt_text.h"

namespace pelmix::divoruzi {

void DivOruziTable::ToggleSelecting() {
    if (!_controlSoldier || !_started || _ended || IsSpectator()) return;
    _selecting = !_selecting;
    // Selecting soldiers and placing a card exclude each other, so the chosen card and a pending
    // camp are dropped.
    ClearSelection();
    emit changed();
}

// Selects the player's living soldiers inside the box, from one lane only: the lane with the most
// of them. With 2, 3 and 3 soldiers in lanes 0, 1 and 2, lane 1 wins, as a tie keeps the lower
// lane.
void DivOruziTable::SelectRect(double x1, double y1, double x2, double y2) {
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    std::array<std::vector<int>, LaneCount> onBand;
    for (const auto& [id, unit] : _mirror.Units()) {
        if (unit.Team != _myTeam || unit.Dead) continue;
        const LanePoint at = _mirror.PlaceOf(unit);
        const BoardPoint p = _camera.Project(at.z, at.x);
        if (box.contains(QPointF(p.x, p.y))) onBand[std::clamp(unit.Band, 0, 2)].push_back(id);
    }
    _selecting = false;
    _selected.clear();
    _groups.clear();
    int band = 0;
    for (int b = 1; b < LaneCount; ++b) {
        if (onBand[b].size() > onBand[band].size()) band = b;
    }
    _selected = onBand[band];
    // TouchBoard later takes a camp for these soldiers in this lane only.
    _lastBand = band;
    for (const int id : _selected) {
        const int kind = _mirror.Units().at(id).Row.CardId();
        const auto group = std::ranges::find(_groups, kind, &std::pair<int, int>::first);
        if (group == _groups.end()) {
            _groups.push_back({kind, 1});
        } else {
            ++group->second;
        }
    }
    BuildGroupRows();
    emit changed();
}

void DivOruziTable::BuildGroupRows() {
    std::vector<GroupRow> rows;
    for (int i = 0; i < int(_groups.size()); ++i) {
        rows.push_back({.Key = QString::number(i), .Kind = _groups[i].first, .Count = _groups[i].second});
    }
    _groupRows.Assign(rows);
}

void DivOruziTable::DropGroup(int index) {
    if (index < 0 || index >= int(_groups.size())) return;
    const int kind = _groups[index].first;
    // Soldiers that have left the mirror since the selection go too.
    std::erase_if(_selected, [&](int id) {
        const auto unit = _mirror.Units().find(id);
        return unit == _mirror.Units().end() || unit->second.Row.CardId() == kind;
    });
    _groups.erase(_groups.begin() + index);
    // Keys are indexes, so the groups after the dropped one get new keys.
    BuildGroupRows();
    emit changed();
}

void DivOruziTable::AttackSelected() {
    if (_selected.empty()) return;
    // The soldiers stay selected for a further order.
    Send({.Type = ClientDataType::SoldierCommand, .CommandType = 0, .SelectedSoldier = _selected});
    _placingCamp = false;
    BuildLaneRows();
    emit changed();
}

void DivOruziTable::CampSelected() {
    if (_selected.empty()) return;
    // With no card chosen, the next tap is free to mean the camp; TouchBoard sends the order.
    _selectedCard = 0;
    _placingCamp = true;
    BuildLaneRows();
    emit changed();
}

}  // namespace pelmix::divoruzi
