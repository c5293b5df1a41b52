/*
 * Judges what players ask of a battle, carries it out, and makes the picture of the battle that
 * each team is sent. `ProcessClientData` finds the sender's player, lets nothing but readiness
 * through until everybody is ready, and then hands cards, orders and workers to helpers that check
 * before they change, so a refused request leaves the battle as it was. The state lives in the
 * `Battle` passed in, and times are seconds that the caller gives as `now`. `ViewFor` turns those
 * into dates and hides from a team what it may not see.
 */
#include "games/action/divoruzi/rules.h"

#include <algorithm>
#include <cmath>

#include "games/action/divoruzi/units.h"
#include "protocol/game_types.h"

namespace pelmix::divoruzi {
namespace {

using namespace server_values;

// Both ends count as on the lane. NaN, the infinities and the -1 that means no camp all fail.
bool IsFraction(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

bool IsBand(int band) {
    return band >= 0 && band < LaneCount;
}

bool InRange(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

// A card that may be played: a known kind whose row is of the family the request names.
const DivOruziCharacterInformation* PlayableRow(const Catalogue& catalogue, const DivOruziClientSendedData& info) {
    const DivOruziCharacterInformation* row = nullptr;
    // An enum can hold a number that names no kind, so the range is checked before the catalogue
    // is asked. The row must then name the same kind and family, or the card counts as unknown.
    switch (info.Type) {
        case ClientDataType::SpawnCharacter:
            if (!InRange(int(info.SpawnedCharacterType), 11, 21)) return nullptr;
            row = &catalogue.GetCharacterInformation(info.SpawnedCharacterType);
            return row->CharacterType == info.SpawnedCharacterType && row->IsUnit() ? row : nullptr;
        case ClientDataType::SpawnPotion:
            if (!InRange(int(info.SpawnedPotionType), 1, 3)) return nullptr;
            row = &catalogue.GetCharacterInformation(info.SpawnedPotionType);
            return row->PotionType == info.SpawnedPotionType &&
                           row->CharactergeneralType == CharactergeneralType::Potion
                       ? row
                       : nullptr;
        case ClientDataType::SpawnPointAttack:
            if (!InRange(int(info.SpawnedPointAttackType), 6, 7)) return nullptr;
            row = &catalogue.GetCharacterInformation(info.SpawnedPointAttackType);
            return row->PointAttackType == info.SpawnedPointAttackType &&
                           row->CharactergeneralType == CharactergeneralType::PointAttack
                       ? row
                       : nullptr;
        case ClientDataType::SpawnTrap:
            if (!InRange(int(info.SpawnedTrapType), 31, 32)) return nullptr;
            row = &catalogue.GetCharacterInformation(info.SpawnedTrapType);
            return row->TrapType == info.SpawnedTrapType && row->CharactergeneralType == CharactergeneralType::Trap
                       ? row
                       : nullptr;
        // Readiness, orders and workers are no cards.
        default: return nullptr;
    }
}

// Where a card may land: anywhere on a lane, and a camp on it; traps in the own third, point attacks in the own half.
bool PlacementAllowed(const DivOruziClientSendedData& info, int team) {
    if (!IsBand(info.SpawnedBand)) return false;
    const double at = info.PotionPosition1D;
    switch (info.Type) {
        // The landing place is not looked at, since `PlayCard` does not pass it on for a unit. -1
        // is exact in a float, so plain equality will do.
        case ClientDataType::SpawnCharacter: return info.CampPosition == -1 || IsFraction(info.CampPosition);
        case ClientDataType::SpawnPotion: return IsFraction(at);
        case ClientDataType::SpawnPointAttack:
            // Places run from team 0's castle for both teams, so team 1's half is the upper one:
            // slack aside, 0.8 is open to team 1 and closed to team 0.
            return IsFraction(at) && (team == 0 ? at <= 0.5 + ZoneSlack : at >= 0.5 - ZoneSlack);
        case ClientDataType::SpawnTrap:
            // The place arrives as a float. One third as a float is about 0.33333334, a little
            // more than the double it is compared with, so without slack a trap set right on team
            // 0's border would be refused.
            return IsFraction(at) && (team == 0 ? at <= 1.0 / 3 + ZoneSlack : at >= 2.0 / 3 - ZoneSlack);
        default: return false;
    }
}

// Repeating the present answer changes nothing and returns false. The last player to become ready
// starts the battle, and from then on no answer can be taken back.
bool SetReday(Battle& battle, DivOruziPlayer& player, bool ready) {
    if (battle.GameStarted || player.Reday == ready) return false;
    player.Reday = ready;
    battle.GameStarted = std::ranges::all_of(battle.Players, &DivOruziPlayer::Reday);
    return true;
}

bool SetCommand(Battle& battle, const DivOruziClientSendedData& info, int team, double now) {
    const bool camping = info.CommandType != 0;
    // The camp is checked once, before the loop, so a bad place moves none of the units rather
    // than some of them.
    if (!battle.ControllSoldier || (camping && !IsFraction(info.CampPosition))) return false;
    bool obeyed = false;
    for (const int id : info.SelectedSoldier) {
        const auto found = battle.Units.find(id);
        // A unit may have died since the player chose it, so an unknown id is skipped and not held
        // against the order. With ids 4 and 9, where 9 is the enemy's, unit 4 obeys and the result
        // is true. An id given twice is just written twice with the same values.
        if (found == battle.Units.end() || found->second.Team != team) continue;
        DivOruziCharacter& unit = found->second;
        // The stretch begins anew at the present place and moment. The two go together, because
        // `ViewFor` sends them as a pair.
        unit.StartSeconds = now;
        unit.StartPosition1D = unit.Position1D;
        unit.IsCamping = camping;
        if (camping) unit.CampPosition1D = info.CampPosition;
        obeyed = true;
    }
    return obeyed;
}

bool SpawnWorker(Battle& battle, DivOruziPlayer& player, double now) {
    // Gold equal to the price is enough. The limit is the team's, not the player's: teammates
    // share it, though the one who asks pays alone.
    if (player.Gold < WorkerGold || WorkerCount(battle, player.Team) >= MaxWorker) return false;
    player.Gold -= WorkerGold;
    HireWorker(battle, player.Team, now);
    return true;
}

void ChangeWorkerState(Battle& battle, int team, double now) {
    // `team` indexes the array directly and must be 0 or 1, which `NewBattle` sees to. The state
    // is the team's, so one player's request switches the workers of his teammates too.
    uint8_t& state = battle.WorkerState[team];
    state = state == 1 ? 0 : 1;
    for (auto& [id, worker] : battle.Workers) {
        if (worker.Team != team) continue;
        // A worker already at its place has to set out again, from where it now stands.
        worker.isInPosition = false;
        worker.StartPosition1D = worker.Position1D;
        worker.StartSeconds = now;
    }
}

// A card bought: its price paid and its rebuild started. False when it is not to be had now.
bool Buy(Battle& battle, DivOruziPlayer& player, const DivOruziCharacterInformation& row, double now) {
    const int price = PriceOf(row);
    // Each player has his own rebuild for each card, so a teammate may play the same card
    // meanwhile.
    const auto use = std::make_pair(player.UserID.Str(), row.CardId());
    // `find` and not `[]`, which would enter a use at time 0 for a card that was never played.
    // Without an entry there is nothing to wait for.
    const auto last = battle.LastUse.find(use);
    // With a rebuild of 10 seconds and a last use at 100, the card is refused while `now` is below
    // 110 less the slack.
    if (last != battle.LastUse.end() && now - last->second < row.RebuildTime - RebuildSlack) return false;
    if (float(price) > player.Gold) return false;
    // Gold and time change only after both checks have passed, so a refusal costs nothing.
    player.Gold -= float(price);
    battle.LastUse[use] = now;
    return true;
}

bool PlayCard(Battle& battle, const Catalogue& catalogue, DivOruziPlayer& player, const DivOruziClientSendedData& info,
              double now) {
    const DivOruziCharacterInformation* row = PlayableRow(catalogue, info);
    // `Buy` must stay last: it takes the gold, and a card with a bad kind or place would otherwise
    // be paid for and never appear.
    if (!row || !PlacementAllowed(info, player.Team) || !Buy(battle, player, *row, now)) return false;
    const int team = player.Team;
    switch (info.Type) {
        case ClientDataType::SpawnCharacter:
            SpawnCharacter(battle, *row, info.SpawnedBand, team, info.CampPosition, now);
            break;
        case ClientDataType::SpawnPotion:
            SpawnPotion(battle, info.SpawnedPotionType, info.SpawnedBand, team, info.PotionPosition1D, now);
            break;
        case ClientDataType::SpawnPointAttack:
            SpawnPointAttack(battle, *row,
                             {.PointAttackType = info.SpawnedPointAttackType,
                              .Position1D = info.PotionPosition1D,
                              .Band = info.SpawnedBand,
                              .Team = team},
                             now);
            break;
        case ClientDataType::SpawnTrap:
            // Here the team comes before the lane, while units and potions take the lane first.
            // Both are ints, so a swap would compile unnoticed.
            SpawnTrap(battle, info.SpawnedTrapType, team, info.SpawnedBand, info.PotionPosition1D);
            break;
        // Not reached: `PlayableRow` has no row for the other types.
        default: break;
    }
    return true;
}

}  // namespace

// `now` and `utcNow` must be the same moment on two clocks, since `WireTime` measures each later
// date from that pair.
Battle NewBattle(const BattleSetup& setup, double now, DateTime utcNow) {
    Battle battle{.RoomID = setup.RoomId,
                  .CastleOneHealth = setup.CastleHealth,
                  .CastleTwoHealth = setup.CastleHealth,
                  .ControllSoldier = setup.ControllSoldier,
                  .WorkerMode = setup.WorkerMode,
                  .CreatedAt = now,
                  .CreatedUtc = utcNow};
    const int count = int(setup.Seats.size());
    for (int i = 0; i < count; ++i) {
        const std::string& userId = setup.Seats[i];
        // The first half of the seats is team 0: of six, seats 0 to 2 against 3 to 5. An odd seat
        // goes to team 1, so three seats give one against two. Robots are ready from the start, as
        // they are asked for nothing.
        battle.Players.push_back({.UserID = userId, .Team = i >= count / 2 ? 1 : 0, .Reday = IsRobotId(userId)});
    }
    // `all_of` is true of an empty list, hence the first test. A battle of robots alone is started
    // at once.
    battle.GameStarted = !battle.Players.empty() && std::ranges::all_of(battle.Players, &DivOruziPlayer::Reday);
    return battle;
}

// Null for somebody who has no seat. The pointer is into `Players` and lasts only until that
// vector grows or is replaced.
DivOruziPlayer* FindPlayer(Battle& battle, const std::string& userId) {
    const auto found =
        std::ranges::find(battle.Players, userId, [](const DivOruziPlayer& p) { return p.UserID.Str(); });
    return found == battle.Players.end() ? nullptr : &*found;
}

const DivOruziPlayer* FindPlayer(const Battle& battle, const std::string& userId) {
    // The cast is harmless because the other overload only reads, and its result becomes a pointer
    // to const again.
    return FindPlayer(const_cast<Battle&>(battle), userId);
}

// Counts what is in the map, so a worker takes up a place under `MaxWorker` until it is erased.
int WorkerCount(const Battle& battle, int team) {
    return int(std::ranges::count_if(battle.Workers, [team](const auto& entry) { return entry.second.Team == team; }));
}

// True means that the battle has changed. The player and his team come from `sender`, never from
// the ids inside the request.
bool ProcessClientData(Battle& battle, const Catalogue& catalogue, const DivOruziClientSendedData& info,
                       const std::string& sender, double now) {
    DivOruziPlayer* player = FindPlayer(battle, sender);
    // After the end everything is refused, readiness included.
    if (battle.EndGmae || !player) return false;
    if (info.Type == ClientDataType::SetCards) return SetReday(battle, *player, info.Reday);
    // Nothing is bought or ordered while the cards are being chosen.
    if (!battle.GameStarted) return false;
    switch (info.Type) {
        case ClientDataType::SpawnCharacter:
        case ClientDataType::SpawnPotion:
        case ClientDataType::SpawnPointAttack:
        case ClientDataType::SpawnTrap: return PlayCard(battle, catalogue, *player, info, now);
        case ClientDataType::SoldierCommand: return SetCommand(battle, info, player->Team, now);
        case ClientDataType::SpawnWorker: return SpawnWorker(battle, *player, now);
        case ClientDataType::ChangeWorkerState: ChangeWorkerState(battle, player->Team, now); return true;
        default: return false;
    }
}

// Starts the battle without waiting for the players. The readiness is set too, so that it agrees
// with `GameStarted` in what the tables are sent.
void MarkEverybodyReady(Battle& battle) {
    for (DivOruziPlayer& player : battle.Players) player.Reday = true;
    battle.GameStarted = true;
}

// Removes no unit: each is set to `Moving`, with a new stretch that begins where it stands.
void EndUnits(Battle& battle, double now) {
    for (auto& [id, unit] : battle.Units) {
        unit.State = CharacterState::Moving;
        unit.StartSeconds = now;
        unit.StartPosition1D = unit.Position1D;
    }
}

DateTime WireTime(const Battle& battle, double seconds) {
    // For a battle created at 50 on the room's clock, 62.5 becomes the creation date plus 12.5
    // seconds. Rounding to the nearest tick keeps a tiny error of the doubles from costing a whole
    // tick.
    const double since = seconds - battle.CreatedAt;
    return DateTime::FromTicks(battle.CreatedUtc.Ticks() + int64_t(std::llround(since * DateTime::TicksPerSecond)));
}

// A negative `team` is shown everything, hidden units and armed traps included.
DivOruziGame ViewFor(const Battle& battle, int team) {
    DivOruziGame view{.RoomID = battle.RoomID,
                      .Players = battle.Players,
                      .CastleOneHealth = battle.CastleOneHealth,
                      .CastleTwoHealth = battle.CastleTwoHealth,
                      .EndGmae = battle.EndGmae,
                      .WinnerTeam = battle.WinnerTeam,
                      .GameStarted = battle.GameStarted,
                      .pointAttackDatas = battle.PointAttacks,
                      .ControllSoldier = battle.ControllSoldier,
                      .WorkerMode = battle.WorkerMode,
                      .Team1WorkerState = battle.WorkerState[0],
                      .Team2WorkerState = battle.WorkerState[1]};
    for (const auto& [id, unit] : battle.Units) {
        // A copy, so that the disguise below never reaches the battle itself.
        DivOruziCharacter shown = unit;
        shown.StartTime = WireTime(battle, unit.StartSeconds);
        if (team >= 0 && unit.Team != team && !unit.IsVisible) {
            // Place, start and time are replaced together; any one of them left true would tell
            // where the hidden unit is or when it set out.
            shown.Position1D = unit.SeenPosition1D;
            shown.StartPosition1D = unit.SeenStartPosition1D;
            shown.StartTime = WireTime(battle, unit.SeenStartSeconds);
            shown.State = CharacterState::Attacking;
        }
        view.SpawnedCharacter.emplace(id, AsItsKind(shown));
    }
    for (const auto& [id, potion] : battle.Potions) view.SpawnedPotion.emplace(id, potion);
    for (const auto& [id, trap] : battle.Traps) {
        // The other team's armed trap is left out altogether, so not even its id is sent.
        if (team < 0 || trap.Team == team || trap.State != 0) view.SpawnedTraps.emplace(id, trap);
    }
    for (const auto& [id, worker] : battle.Workers) {
        Worker shown = worker;
        shown.StartTime = WireTime(battle, worker.StartSeconds);
        view.SpawnedWorker.emplace(id, shown);
    }
    return view;
}

DivOruziClientSendedData CardRequest(const DivOruziCharacterInformation& row, int team, Random& chance, bool camps) {
    // 0.3 stays inside the third that `PlacementAllowed` grants a trap, and 0.5 is the whole half
    // open to a point attack.
    constexpr double TrapReach = 0.3, PointAttackReach = 0.5, CampChance = 0.2;
    const double reach = row.CharactergeneralType == CharactergeneralType::Trap          ? TrapReach
                         : row.CharactergeneralType == CharactergeneralType::PointAttack ? PointAttackReach
                                                                                         : 1.0;
    const double along = chance.NextDouble() * reach;
    // `along` is counted from the team's own castle and turned round for team 1: a trap drawn at
    // 0.15 is asked for at 0.15 by team 0 and at 0.85 by team 1. The user and room are left for
    // the caller to fill.
    DivOruziClientSendedData info{.SpawnedBand = chance.Next(LaneCount),
                                  .PotionPosition1D = float(team == 0 ? along : 1 - along)};
    switch (row.CharactergeneralType) {
        case CharactergeneralType::Potion:
            info.Type = ClientDataType::SpawnPotion;
            info.SpawnedPotionType = row.PotionType;
            break;
        case CharactergeneralType::PointAttack:
            info.Type = ClientDataType::SpawnPointAttack;
            info.SpawnedPointAttackType = row.PointAttackType;
            break;
        case CharactergeneralType::Trap:
            info.Type = ClientDataType::SpawnTrap;
            info.SpawnedTrapType = row.TrapType;
            break;
        default:
            info.Type = ClientDataType::SpawnCharacter;
            info.SpawnedCharacterType = row.CharacterType;
            // Without `camps` neither draw is made, so the same seed runs differently with and
            // without it.
            if (camps && chance.Chance(CampChance)) info.CampPosition = float(chance.NextDouble());
    }
    return info;
}

// Changes the true state of just what `ViewFor` hides from `team`, which must be 0 or 1. The view
// as sent to that team has to be the same before and after; a difference means that something
// hidden shows through.
bool ShiftHidden(Battle& battle, int team) {
    bool moved = false;
    for (auto& [id, unit] : battle.Units) {
        if (unit.Team == team || unit.IsVisible) continue;
        // The lane's end is not heeded: 0.9 becomes 1.27. The `Seen` fields are left alone, since
        // they are what the team is sent.
        unit.Position1D += 0.37;
        unit.StartPosition1D += 0.37;
        unit.StartSeconds += 1;
        moved = true;
    }
    for (auto& [id, trap] : battle.Traps) {
        if (trap.Team == team || trap.State != 0) continue;
        trap.Position1D += 0.37;
        trap.Band += 1;
        moved = true;
    }
    // False when nothing was hidden; an unchanged view then proves nothing.
    return moved;
}

}  // namespace pelmix::divoruzi
