// What the board draws of the battle: the hand, the deck, the lanes, the soldiers and workers, and the castles' pieces,
// as rows that the view lays out.
#include <algorithm>
#include <cmath>

#include "games/action/divoruzi/table/divoruzi_table.h"
#include "platform/ui/qt_text.h"

namespace pelmix::divoruzi {
namespace {

// In board units to each side of the lane's middle line; TouchReach is slightly wider, so a tap
// just off the ribbon still counts.
constexpr double LaneHalfWidth = 6;
// Figures are drawn larger than the lanes' scale, to be seen on a phone.
constexpr double FigureScale = 1.5;

QString Key(int id) {
    return QString::number(id);
}

QString TintOf(const UnitView& unit) {
    // Ice shows over health over rage.
    if (unit.Ice) return "#7fd6ff";
    if (unit.Heal) return "#6fe08a";
    if (unit.Rage) return "#ff6a4d";
    return "";
}

// The first match wins: a dead soldier does not cheer, a frozen one stands even in the Attacking
// state, and cheering starts only once CheerAt has come.
QString ModeOf(const UnitView& unit, double now) {
    if (unit.Dead) return "die";
    if (unit.Cheering && now >= unit.CheerAt) return "cheer";
    if (unit.Ice) return "stand";
    if (unit.State == CharacterState::Attacking) return "strike";
    return unit.Camped ? "stand" : "walk";
}

}  // namespace

// Runs again on every gold tick, since cards become affordable and the rebuild fill grows with
// time alone.
void DivOruziTable::BuildHandRows() {
    const double now = Now();
    std::vector<CardRow> rows;
    for (int slot = 0; slot < int(_handCards.size()); ++slot) {
        const DivOruziCharacterInformation& row = _catalogue.ByCardId(_handCards[slot]);
        const auto used = _cardUsedAt.find(row.CardId());
        // Rebuilt runs from 0 to 1: a card with a RebuildTime of 8 played 2 seconds ago gives
        // 0.25. A card not yet played, or one without a rebuild time, gives 1, which also avoids a
        // division by zero.
        const double rebuilt = used == _cardUsedAt.end() || row.RebuildTime <= 0
                                   ? 1
                                   : std::min(1.0, (now - used->second) / row.RebuildTime);
        rows.push_back({.Key = Key(slot),
                        .Card = row.CardId(),
                        .Name = ToQt(row.Name),
                        .Price = PriceOf(row),
                        .Affordable = !IsSpectator() && _wholeGold >= PriceOf(row),
                        .Rebuilt = rebuilt,
                        .Selected = slot == _activeSlot && _selectedCard != 0});
    }
    _handRows.Assign(rows);
}

// Fills two lists from _slots: the whole catalogue with picked cards marked, and the slots
// themselves, where an empty one keeps its row.
void DivOruziTable::BuildDeckRows() {
    std::vector<CardRow> deck;
    for (const DivOruziCharacterInformation& row : _catalogue.Rows()) {
        deck.push_back({.Key = Key(row.CardId()),
                        .Card = row.CardId(),
                        .Name = ToQt(row.Name),
                        .Price = PriceOf(row),
                        .Chosen = std::ranges::count(_slots, row.CardId()) > 0});
    }
    _deckRows.Assign(deck);
    std::vector<CardRow> chosen;
    for (int slot = 0; slot < int(_slots.size()); ++slot) {
        // An empty slot's -1 becomes card 0 for the lookup and the row.
        const DivOruziCharacterInformation& row = _catalogue.ByCardId(std::max(0, _slots[slot]));
        chosen.push_back({.Key = Key(slot),
                          .Card = std::max(0, _slots[slot]),
                          .Name = ToQt(row.Name),
                          .Price = PriceOf(row),
                          .Chosen = _slots[slot] > 0});
    }
    _slotRows.Assign(chosen);
}

// The rows hold projected points, so they are rebuilt when the camera turns, and also when the
// card or the camp changes, because the glow depends on them.
void DivOruziTable::BuildLaneRows() {
    constexpr int Steps = 24;
    // Walks one side of the lane forward and the other back, so the points go round the shape in
    // order. Each side has 25 points, 50 in all, since the lane's middle may bend with z.
    const auto outline = [this](const LaneTable& lane, double from, double to) {
        QVariantList edge;
        for (int side : {-1, 1}) {
            for (int i = 0; i <= Steps; ++i) {
                const double share = double(side < 0 ? i : Steps - i) / Steps;
                const double z = from + (to - from) * share;
                const BoardPoint p = _camera.Project(z, lane.X(z) + side * LaneHalfWidth);
                edge.push_back(QPointF(p.x, p.y));
            }
        }
        return edge;
    };
    std::vector<LaneRow> lanes;
    for (int band = 0; band < LaneCount; ++band) {
        const LaneTable& lane = _catalogue.Lane(band);
        LaneRow row{.Band = band, .Edge = outline(lane, 0, 150)};
        const DivOruziCharacterInformation& card = _catalogue.ByCardId(_selectedCard);
        // A chosen card lights all lanes; a camp lights only the lane of the selected soldiers,
        // over its full length.
        if ((_selectedCard != 0 && !_placingCamp) || (_placingCamp && band == _lastBand)) {
            double from = 0, to = 150;
            // These ranges match what TouchBoard refuses: a trap fits 0-50 for team 0 and 100-150
            // for team 1, a point attack the own half.
            if (!_placingCamp && card.CharactergeneralType == CharactergeneralType::Trap) {
                from = _myTeam == 0 ? 0 : 100;
                to = _myTeam == 0 ? 50 : 150;
            } else if (!_placingCamp && card.CharactergeneralType == CharactergeneralType::PointAttack) {
                from = _myTeam == 0 ? 0 : 75;
                to = _myTeam == 0 ? 75 : 150;
            }
            row.Glow = outline(lane, from, to);
        }
        lanes.push_back(row);
    }
    _laneRows.Assign(lanes);
    // The field round the lanes, a little past both castles.
    _ground.clear();
    // The corners lie 18 units beyond the lanes' ends, at -18 and 168.
    for (const auto& [z, x] : {std::pair(-18.0, -50.0), {168, -50}, {168, 50}, {-18, 50}}) {
        const BoardPoint p = _camera.Project(z, x);
        _ground.push_back(QPointF(p.x, p.y));
    }
    _ground.push_back(_ground.front());
}

// The castles stand 7 units outside the lanes. For either camera the own one gets u = -7, which
// puts it at about x = 39 in the picture, and the enemy's gets u = 157, at about 761.
QPointF DivOruziTable::OwnCastleAt() const {
    const BoardPoint p = _camera.Project(_camera.Red() ? 157 : -7, 0);
    return {p.x, p.y};
}

QPointF DivOruziTable::EnemyCastleAt() const {
    const BoardPoint p = _camera.Project(_camera.Red() ? -7 : 157, 0);
    return {p.x, p.y};
}

// Runs on every frame, and fills the workers and the castles' figures besides the soldiers.
void DivOruziTable::BuildUnitRows() {
    const double now = Now();
    std::vector<UnitRow> rows;
    for (const auto& [id, unit] : _mirror.Units()) {
        const LanePoint at = _mirror.PlaceOf(unit);
        const BoardPoint p = _camera.Project(at.z, at.x);
        const bool mine = unit.Team == _myTeam;
        // The red camera mirrors the lanes, so facing is mirrored with it. Own soldiers are opaque
        // whatever their Alpha, and a zero StartHealth gives an empty bar, not a division by zero.
        rows.push_back(
            {.Key = Key(id),
             .Kind = unit.Row.CardId(),
             .Team = unit.Team,
             .Mine = mine,
             .Air = unit.Row.CharactergeneralType == CharactergeneralType::AirForce,
             .X = p.x,
             .Y = p.y,
             .Size = p.scale * FigureScale,
             .Facing = _camera.Red() ? -unit.Facing : unit.Facing,
             .Mode = ModeOf(unit, now),
             .Strikes = unit.Strikes,
             .Health = unit.Row.StartHealth > 0 ? std::clamp(unit.Health / unit.Row.StartHealth, 0.0, 1.0) : 0,
             .Alpha = mine ? 1 : unit.Alpha,
             .Tint = TintOf(unit),
             .Picked = std::ranges::count(_selected, id) > 0});
    }
    // Archers, cannons and dragons shoot at their target, or at the castle before them.
    for (UnitRow& row : rows) {
        const UnitView& unit = _mirror.Units().at(row.Key.toInt());
        const bool ranged = unit.Row.CharactergeneralType != CharactergeneralType::GroundForce ||
                            unit.Row.CharacterType == CharacterType::Cannon;
        if (!ranged || unit.State != CharacterState::Attacking || unit.Dead) continue;
        QPointF to;
        // The target is looked for among soldiers, then workers; -1 is the castle, and any other
        // id found in neither draws no shot.
        if (const auto target = _mirror.Units().find(unit.Target); target != _mirror.Units().end()) {
            const LanePoint at = _mirror.PlaceOf(target->second);
            const BoardPoint p = _camera.Project(at.z, at.x);
            to = {p.x, p.y};
        } else if (const auto worker = _mirror.Workers().find(unit.Target); worker != _mirror.Workers().end()) {
            const BoardPoint p = _camera.Project(worker->second.Z, worker->second.X);
            to = {p.x, p.y};
        } else if (unit.Target == -1) {
            to = unit.Team == _myTeam ? EnemyCastleAt() : OwnCastleAt();
        } else {
            continue;
        }
        row.Shoots = true;
        // The shot is measured in the figure's own scale: a target 90 pixels to the right of a
        // figure of size 1.5 gives ShotX 60.
        row.ShotX = (to.x() - row.X) / row.Size;
        row.ShotY = (to.y() - row.Y) / row.Size;
    }
    std::ranges::sort(rows, {}, &UnitRow::Y);
    _unitRows.Assign(rows);

    std::vector<WorkerRow> workers;
    for (const auto& [id, worker] : _mirror.Workers()) {
        if (worker.Hidden) continue;
        const BoardPoint p = _camera.Project(worker.Z, worker.X);
        // Team 0 gets 1 while working and -1 otherwise, team 1 the other way round; the red camera
        // turns both.
        const int facing = ((worker.Team == 0) == worker.Working ? 1 : -1) * (_camera.Red() ? -1 : 1);
        workers.push_back({.Key = Key(id),
                           .Team = worker.Team,
                           .Mine = worker.Team == _myTeam,
                           .X = p.x,
                           .Y = p.y,
                           .Size = p.scale * FigureScale,
                           .Working = worker.InPosition && worker.Working,
                           .Dead = worker.Dead,
                           .Health = std::clamp(worker.Health / 100, 0.0, 1.0),
                           .Facing = facing});
    }
    _workerRows.Assign(workers);

    // At least 1, so the fills have a divisor even while CastleFull is still 0.
    const double full = std::max(1.0, _mirror.CastleFull());
    // Only team 1 owns castle 1; any other value of _myTeam, a spectator's 0 included, reads
    // castle 0 as the own one.
    const double own = _mirror.Castle(_myTeam == 1 ? 1 : 0);
    const double enemy = _mirror.Castle(_myTeam == 1 ? 0 : 1);
    _ownCastle = QString("%1/%2").arg(int(own)).arg(int(_mirror.CastleFull()));
    _enemyCastle = QString("%1/%2").arg(int(enemy)).arg(int(_mirror.CastleFull()));
    _ownCastleFill = own / full;
    _enemyCastleFill = enemy / full;
}

// Potions, traps and strikes share one list. The prefixes p, t and s keep their keys apart when
// their numbers coincide.
void DivOruziTable::BuildPieceRows() {
    const double now = Now();
    std::vector<PieceRow> rows;
    for (const auto& [id, potion] : _mirror.Potions()) {
        const LanePoint at{potion.Z, _catalogue.Lane(potion.Band).X(potion.Z)};
        const BoardPoint p = _camera.Project(at.z, at.x);
        // Indexed by the potion's type; a value outside the four is clamped to the nearest end.
        static const char* const kinds[] = {"", "health", "rage", "ice"};
        rows.push_back({.Key = "p" + Key(id),
                        .Kind = kinds[std::clamp(int(potion.Type), 0, 3)],
                        .X = p.x,
                        .Y = p.y,
                        .Size = p.scale * FigureScale,
                        .Leaving = potion.LeftAt >= 0});
    }
    for (const auto& [id, trap] : _mirror.Traps()) {
        if (!trap.Shown) continue;
        const BoardPoint p = _camera.Project(trap.Z, _catalogue.Lane(trap.Band).X(trap.Z));
        // A trap sprung at second 10 shows as sprung from then on and as leaving after second 13;
        // a negative SprungAt means it still waits.
        rows.push_back({.Key = "t" + Key(id),
                        .Kind = trap.SprungAt >= 0 ? "sprung" : "trap",
                        .X = p.x,
                        .Y = p.y,
                        .Size = p.scale * FigureScale,
                        .Leaving = trap.SprungAt >= 0 && now - trap.SprungAt > 3,
                        .Mine = trap.Team == _myTeam});
    }
    for (const StrikeView& strike : _mirror.Strikes()) {
        const BoardPoint p = _camera.Project(strike.Z, _catalogue.Lane(strike.Band).X(strike.Z));
        rows.push_back({.Key = "s" + Key(strike.Serial),
                        .Kind = strike.Type == PointAttackType::FireBall ? "fireball" : "arrows",
                        .X = p.x,
                        .Y = p.y,
                        .Size = p.scale * FigureScale,
                        .Leaving = strike.Landed});
    }
    _pieceRows.Assign(rows);
}

}  // namespace pelmix::divoruzi
