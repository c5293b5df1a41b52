/*
 * Holds the rules of Arrowfell: set-up, turns, arrow flight, damage, walks and the end of a game.
 * The lower functions change an ArrowfellGame directly; those that take a Battle add the clock,
 * missed turns and display delay around them, and answer with a Came that tells what happened. A
 * shot flies over the map in small time steps, is scored, and then passes the turn. Moves are
 * written to UpdatedPosition first and reach Position through CommitPositions. Shown must run
 * after an event has been displayed, as it clears the temporary label and state.
 */
#include "games/action/arrowfell/rules.h"
#include "protocol/game_types.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace pelmix::arrowfell {
namespace {

constexpr CharacterInfomation Characters[CharacterKinds] = {
    {2.4F, 0.6F, 0.1F, 1}, {2.6F, 0.6F, 0.1F, 1}, {2.5F, 0.7F, 0.125F, 1}, {2.3F, 0.43F, 0.1F, 1}};
constexpr float HealingRadius = 0.1F;
constexpr float BoxMargin = 0.1F;
constexpr float LeftBeyond = 10;  // The arrow has left the map this far beyond either end.
constexpr int DamageBase = 10;
constexpr float DamageSpread = 50;
constexpr float ShowAfterFlight = 3;
constexpr float ShowHit = 5;
constexpr float ShowHealingLess = 2;
// These two are in curve time, from 0 to 1, not in map units.
constexpr float FirstPlace = 0.03F;
constexpr float PlaceSpread = 0.7F;
constexpr float KnockNearest = 1;
constexpr float KnockFarthest = 5;

bool Finite(ArrowfellVector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Length(ArrowfellVector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The first player in play other than the shooter whose box holds the point.
int PlayerAt(const ArrowfellGame& game, int shooter, float x, float y, float r) {
    for (int i = 0; i < std::ssize(game.Players); ++i) {
        const ArrowfellPlayer& player = game.Players[i];
        if (i == shooter || !InPlay(player)) continue;
        const CharacterInfomation& kind = CharacterOf(player.CharcterID);
        // The box reaches half the width to either side and the full height both above and below
        // the position. For the healing shot the radius equals the margin of 0.1, so the two
        // cancel out. Where boxes overlap, the lower index is hit.
        if (std::abs(x - player.Position.x) < r + kind.Width / 2 - BoxMargin &&
            std::abs(y - player.Position.y) < r + kind.Height - BoxMargin) {
            return i;
        }
    }
    return -1;
}

void Hit(ArrowfellGame& game, int shooter, int target, float y) {
    ArrowfellPlayer& victim = game.Players[target];
    // Healing fills the health of whoever is hit, a foe included, up to the starting value.
    if (game.Players[shooter].WeaponName == HealingWeapon) {
        victim.Health = game.PlayersStartHealth;
        return;
    }
    const CharacterInfomation& kind = CharacterOf(victim.CharcterID);
    const CharacterInfomation& bow = CharacterOf(game.Players[shooter].CharcterID);
    // Damage grows with the vertical distance from the victim's position. A hit at half the height
    // with a damage power of 1 costs 10 + 25 = 35. Health may fall below zero;
    // CheckPlayerLifeState turns that into a death.
    victim.Health -=
        DamageBase + static_cast<int>(std::abs(y - victim.Position.y) / kind.Height * DamageSpread * bow.DamagePower);
}

void SetDamageMovement(ArrowfellGame& game, const Map& map, int shooter, int target, Random& chance) {
    ArrowfellPlayer& victim = game.Players[target];
    const float away = victim.Position.x - game.Players[shooter].Position.x;
    // A victim exactly level with the shooter in x gets no push, but is still set on the ground.
    const float sign = away > 0 ? 1.0F : away < 0 ? -1.0F : 0.0F;
    const float push = static_cast<float>(chance.NextDouble(KnockNearest, KnockFarthest));
    // Position stays as it was, so the snapshot can show the hit before the victim moves; the next
    // shot or turn change commits the new place.
    victim.UpdatedPosition = GroundAtX(map, ClampX(map, victim.Position.x + sign * push));
}

}  // namespace

const CharacterInfomation& CharacterOf(int id) {
    // An unknown id gets the last kind, so the lookup stays within the table.
    return Characters[id >= 0 && id < CharacterKinds ? id : CharacterKinds - 1];
}

// Half of the gravity 9.8 gives the 4.9. From (0, 0) at velocity (7, 7) the arrow is at (7, 2.1)
// after one second.
ArrowfellVector2 Pos(double sx, double sy, double vx, double vy, double t) {
    return {static_cast<float>(vx * t + sx), static_cast<float>(vy * t + sy - 4.9 * t * t)};
}

int IndexOf(const ArrowfellGame& game, std::string_view name) {
    const auto found = std::ranges::find(game.Players, name, &ArrowfellPlayer::Name);
    return found == game.Players.end() ? -1 : static_cast<int>(found - game.Players.begin());
}

bool InPlay(const ArrowfellPlayer& player) {
    return !player.Dead && !player.ExitInGame;
}

ArrowfellGame NewGame(const std::string& roomId, const std::vector<std::string>& names) {
    ArrowfellGame game;
    game.RoomId = roomId;
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        ArrowfellPlayer& player = game.Players.emplace_back();
        player.Name = names[i];
        // The first half, rounded up, is team 0: five players split into three and two.
        player.TeamIndex = i >= (count + 1) / 2 ? 1 : 0;
        // Robots send no settings, so they start ready, as does the host.
        player.Reday = i == 0 || IsRobotId(names[i]);
    }
    if (!names.empty()) game.Host = names.front();
    game.State = ArrowFellGameState::CharacterSelect;
    return game;
}

void ApplySetting(ArrowfellGame& game, const MapSet& maps, const ArrowfellClientSendedData& info) {
    const int host = IndexOf(game, game.Host);
    if (host >= 0) game.Players[host].Reday = true;
    const int sender = IndexOf(game, info.Name);
    if (sender < 0) return;
    ArrowfellPlayer& player = game.Players[sender];
    // The host cannot become unready. Any other player may set just this and the character;
    // everything after the host check needs the host.
    player.Reday = info.Reday || sender == host;
    if (info.CharacterID >= 0 && info.CharacterID < CharacterKinds) player.CharcterID = info.CharacterID;
    if (sender != host) return;

    game.CanMove = info.CanMove;
    const int deleted = info.DeletedCharacter;
    // At least two players must remain and the host stays. The erase shifts the later indexes and
    // invalidates `player`, so neither it nor `sender` or `host` may be used below.
    if (deleted >= 0 && deleted < std::ssize(game.Players) && game.Players.size() > 2 && deleted != host) {
        game.Players.erase(game.Players.begin() + deleted);
    }
    // Runs after the removal, so the teams in the request are matched to the shortened list. A
    // list that is too short leaves the remaining players as they are.
    const std::size_t teams = std::min(info.TeamIndex.size(), game.Players.size());
    for (std::size_t i = 0; i < teams; ++i) {
        if (info.TeamIndex[i] >= 0 && info.TeamIndex[i] < Teams) game.Players[i].TeamIndex = info.TeamIndex[i];
    }
    const bool oneTeam = std::ranges::all_of(
        game.Players, [&](const ArrowfellPlayer& p) { return p.TeamIndex == game.Players.front().TeamIndex; });
    if (oneTeam) {
        // A war needs opponents, so a single team is broken up: index 0 goes to team 0, the next
        // to team 1, and all beyond the last team into that one.
        for (int i = 0; i < std::ssize(game.Players); ++i) game.Players[i].TeamIndex = std::min(i, Teams - 1);
    }
    // Each value is tested by itself; one out of range keeps its old setting without spoiling the
    // others.
    if (maps.Has(info.MapID)) game.MapID = info.MapID;
    if (info.AmpolCount >= 0 && info.AmpolCount <= MostHealingShots) game.StartAmpolCount = info.AmpolCount;
    if (info.GameTime >= ShortestTurn && info.GameTime <= LongestTurn) game.GameTime = info.GameTime;
    if (info.Health >= 1 && info.Health <= HighestHealth) game.PlayersStartHealth = info.Health;
    game.HostStarted = info.HostStarted;
}

void StartWar(ArrowfellGame& game, const Map& map, Random& chance) {
    // Players are lined up by team, so that mates stand side by side with team 0 on the left.
    std::vector<int> order;
    for (int team = 0; team < Teams; ++team) {
        for (int i = 0; i < std::ssize(game.Players); ++i) {
            if (game.Players[i].TeamIndex == team) order.push_back(i);
        }
    }
    game.State = ArrowFellGameState::War;
    game.HostStarted = false;
    const float count = static_cast<float>(game.Players.size());
    for (int k = 0; k < std::ssize(order); ++k) {
        ArrowfellPlayer& player = game.Players[order[k]];
        player.Health = game.PlayersStartHealth;
        player.AmpolCount = game.StartAmpolCount;
        // Each archer gets an equal slot and a random place within its first part. With four
        // players the second slot starts at 0.25, and its archer stands between 0.28 and 0.455,
        // clear of the next one, who starts at 0.53 or later.
        const float spread = static_cast<float>(chance.NextDouble(0, PlaceSpread / count));
        player.Position = GroundAtCurveTime(map, static_cast<float>(k) / count + spread + FirstPlace);
        // The rightmost archer has nobody to the right, so he faces left.
        if (k == std::ssize(order) - 1) player.FaceDir = -1;
    }
    // Without this the first CommitPositions would move everyone to an old or zero position.
    for (ArrowfellPlayer& player : game.Players) player.UpdatedPosition = player.Position;
    // The turn order follows the player list, not the order on the field.
    if (!game.Players.empty()) game.Nobat = game.Players.front().Name;
}

void PassHost(ArrowfellGame& game) {
    const int host = IndexOf(game, game.Host);
    if (host >= 0 && !game.Players[host].ExitInGame) return;
    const int count = static_cast<int>(game.Players.size());
    // Searches round the table from the old host, or from index 0 when the host is no longer
    // listed. Robots and players who left are skipped; if nobody fits, the host stays as it is.
    for (int step = 1; step <= count; ++step) {
        ArrowfellPlayer& next = game.Players[(std::max(host, 0) + step) % count];
        if (!next.ExitInGame && !IsRobotId(next.Name)) {
            game.Host = next.Name;
            next.Reday = true;
            return;
        }
    }
}

void CommitPositions(ArrowfellGame& game) {
    for (ArrowfellPlayer& player : game.Players) player.Position = player.UpdatedPosition;
}

void ChangeNobat(ArrowfellGame& game) {
    for (ArrowfellPlayer& player : game.Players) player.Dir = 0;
    const int current = IndexOf(game, game.Nobat);
    if (current < 0) return;
    const int count = static_cast<int>(game.Players.size());
    // The last step comes back to the current holder, who keeps the turn if still in play and
    // nobody else is.
    for (int step = 1; step <= count; ++step) {
        const ArrowfellPlayer& next = game.Players[(current + step) % count];
        if (InPlay(next)) {
            game.Nobat = next.Name;
            return;
        }
    }
}

void ResetWeapon(ArrowfellGame& game) {
    for (ArrowfellPlayer& player : game.Players) player.WeaponName = MainWeapon;
}

bool ChangeWeapon(ArrowfellGame& game, int holder) {
    if (game.Players[holder].AmpolCount < 1) return false;
    for (ArrowfellPlayer& player : game.Players) player.Dir = 0;
    // The healing shot is paid for when it is chosen, so it is gone even if the turn runs out
    // before it is fired.
    game.Players[holder].AmpolCount -= 1;
    game.Players[holder].WeaponName = HealingWeapon;
    game.NewTime = false;
    return true;
}

ArrowfellVector2 WalkEnd(const Map& map, float startX, float sentX, float elapsedSeconds) {
    // The walk may cover what the elapsed time allows, plus one unit. A negative time counts as
    // zero, and an end that is not finite leaves the walker at the start.
    const float reach = WalkSpeed * std::max(elapsedSeconds, 0.0F) + 1;
    const float x = std::isfinite(sentX) ? std::clamp(sentX, startX - reach, startX + reach) : startX;
    return GroundAtX(map, ClampX(map, x));
}

bool ShotIsSound(const ArrowfellClientSendedData& info, const Map& map) {
    if (!Finite(info.ArrowVelocity) || !Finite(info.InstantiatePos)) return false;
    const float fastest = PowerLimit * map.File.ArrowPower * SpeedAllowance;
    // The limit applies to the whole speed, not to x and y apart, and the launch point must lie
    // close to the archer.
    return Length(info.ArrowVelocity) <= fastest && Length(info.InstantiatePos) <= LaunchReach;
}

Flight CheckSimpleArrow(const ArrowfellGame& game, const Map& map, int shooter, ArrowfellVector2 start,
                        ArrowfellVector2 velocity) {
    const ArrowfellPlayer& archer = game.Players[shooter];
    const float radius = archer.WeaponName == HealingWeapon ? HealingRadius : CharacterOf(archer.CharcterID).Redius;
    const float width = map.Width();
    Flight flight;
    double t = 0;
    // Each step tests leaving the field, then players, then the ground, so an arrow that touches
    // both an archer and the ground counts as a hit on the archer.
    for (int step = 0; step <= LongestFlightSteps; ++step, t += FlightStep) {
        const ArrowfellVector2 at = Pos(start.x, start.y, velocity.x, velocity.y, t);
        if (at.x < -LeftBeyond || at.x > width + LeftBeyond) break;
        const int target = PlayerAt(game, shooter, at.x, at.y, radius);
        if (target >= 0) {
            flight.Result = {at, static_cast<float>(t), HitPlayer, game.Players[target].Name};
            flight.Target = target;
            return flight;
        }
        const ArrowfellVector2 ground = GroundAtCurveTime(map, at.x / width);
        const float dx = at.x - ground.x;
        const float dy = at.y - ground.y;
        // Being below the ground point counts as well as touching it, because a fast arrow can
        // pass the surface between two steps.
        if (at.y < ground.y || std::sqrt(dx * dx + dy * dy) < radius) {
            flight.Result = {at, static_cast<float>(t), HitGround, {}};
            return flight;
        }
    }
    // It left the field, or flew longer than any shot within reach could.
    flight.Result.Time = static_cast<float>(std::min(t, LongestFlightSteps * static_cast<double>(FlightStep)));
    return flight;
}

ShotOutcome Shoot(ArrowfellGame& game, const Map& map, int shooter, const ArrowfellClientSendedData& info,
                  Random& chance) {
    game.Velocity = info.ArrowVelocity;
    game.Angle = info.Angle;
    game.InstatiatePos = info.InstantiatePos;
    game.ShooterPlayer = game.Players[shooter].Name;
    game.State = ArrowFellGameState::WaitForEndShoots;
    ArrowfellPlayer& archer = game.Players[shooter];
    archer.FaceDir = info.FaceDir < 0 ? -1 : 1;
    const ArrowfellVector2 start{archer.Position.x + info.InstantiatePos.x, archer.Position.y + info.InstantiatePos.y};
    const Flight flight = CheckSimpleArrow(game, map, shooter, start, info.ArrowVelocity);
    game.ShootResult = flight.Result;
    const bool healing = archer.WeaponName == HealingWeapon;
    // After a flight of two seconds the next turn waits 5 seconds for a miss, 10 for a hit and 8
    // for a healing hit.
    ShotOutcome outcome{.Delay = flight.Result.Time + ShowAfterFlight};
    if (flight.Target >= 0) {
        game.TargetPlayerID = flight.Target;
        Hit(game, shooter, flight.Target, flight.Result.CollisionPosition.y);
        outcome.Delay += ShowHit - (healing ? ShowHealingLess : 0);
    }
    // Deaths must be marked before the end is tested, since CheckEndGame counts only players in
    // play.
    CheckPlayerLifeState(game, shooter);
    if (CheckEndGame(game)) {
        outcome.Over = true;
        return outcome;
    }
    // Comes after the end test, so a finished game leaves the victim where the arrow struck.
    if (flight.Target >= 0 && !healing) SetDamageMovement(game, map, shooter, flight.Target, chance);
    ChangeNobat(game);
    return outcome;
}

void CheckPlayerLifeState(ArrowfellGame& game, int shooter) {
    for (int i = 0; i < std::ssize(game.Players); ++i) {
        ArrowfellPlayer& player = game.Players[i];
        // Players already dead are skipped, so their healing shots are handed over once. A shooter
        // below zero means that nobody earns them.
        if (player.Health >= 1 || player.Dead) continue;
        player.Dead = true;
        if (shooter >= 0 && shooter != i) {
            game.Players[shooter].AmpolCount += player.AmpolCount;
            player.AmpolCount = 0;
        }
    }
}

bool CheckEndGame(ArrowfellGame& game) {
    std::vector<int> standing;
    bool personInPlay = false;
    for (const ArrowfellPlayer& player : game.Players) {
        if (!InPlay(player)) continue;
        // Holds each team once, however many of its players are still in play.
        if (std::ranges::count(standing, player.TeamIndex) == 0) standing.push_back(player.TeamIndex);
        personInPlay = personInPlay || !IsRobotId(player.Name);
    }
    // Robots never shoot, so a game that only they still play would never end: the teams still standing win.
    if (standing.size() > 1 && personInPlay) return false;
    game.EndGame = true;
    game.WinnerPlayersName.clear();
    for (const ArrowfellPlayer& player : game.Players) {
        // Dead and departed members of a standing team win too. With no team standing the list
        // stays empty.
        if (std::ranges::count(standing, player.TeamIndex) > 0) game.WinnerPlayersName.push_back(player.Name);
    }
    return true;
}

void StopWalk(ArrowfellPlayer& walker, const Map& map, float sentX, float elapsedSeconds) {
    const float sent = std::isfinite(sentX) ? sentX : walker.Position.x;
    // A walk may have started before or after the last knock-back was applied, so the nearer of
    // the two places counts as its start. With Position at 10, UpdatedPosition at 14 and a sent
    // end of 16, the walk began at 14.
    const float from = std::abs(sent - walker.Position.x) <= std::abs(sent - walker.UpdatedPosition.x)
                           ? walker.Position.x
                           : walker.UpdatedPosition.x;
    walker.Position = walker.UpdatedPosition = WalkEnd(map, from, sent, elapsedSeconds);
}

void PutOut(ArrowfellPlayer& player, bool left) {
    player.Health = 0;
    player.Dead = true;
    // A player put out for idling stays at the table; only a leaver gets this mark.
    if (left) player.ExitInGame = true;
}

bool Leave(ArrowfellGame& game, int leaver) {
    // The leaver must be marked first, because PassHost looks for a host who has not left.
    PutOut(game.Players[leaver], /*left=*/true);
    PassHost(game);
    if (std::ranges::count_if(game.Players, InPlay) <= 1) {
        game.EndGame = true;
        game.WinnerPlayersName.clear();
        const auto remaining = std::ranges::find_if(game.Players, InPlay);
        // Here the last player alone is named, without the dead of the team, unlike in
        // CheckEndGame.
        if (remaining != game.Players.end()) game.WinnerPlayersName.push_back(remaining->Name);
        return true;
    }
    const bool personInPlay =
        std::ranges::any_of(game.Players, [](const ArrowfellPlayer& p) { return InPlay(p) && !IsRobotId(p.Name); });
    const bool inSetup = game.State == ArrowFellGameState::CharacterSelect;
    // During the set-up the teams can still change, so one remaining team does not end the game
    // while a person is in play.
    return !(inSetup && personInPlay) && CheckEndGame(game);
}

namespace {

float SecondsOf(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

}  // namespace

Duration TurnLength(const Battle& battle) {
    // The display time is added to the turn, so watching the last arrow costs the next player
    // nothing: a delay of 10 and a game time of 20 give 30 seconds.
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(battle.Delay)) +
           std::chrono::seconds(battle.Game.GameTime);
}

void StartTurn(Battle& battle) {
    // TakeMove measures from here how far a walk can have come.
    battle.TurnStart = battle.Time->Now();
    battle.Timed = true;
}

Came BeginWar(Battle& battle, Random& chance) {
    ArrowfellGame& game = battle.Game;
    if (game.State != ArrowFellGameState::CharacterSelect) return Came::Nothing;
    StartWar(game, battle.MapNow(), chance);
    // A game without two teams, or with robots alone, ends before its first turn.
    if (CheckEndGame(game)) return Came::Over;
    battle.Delay = 0;
    return Came::NextTurn;
}

Came TakeShot(Battle& battle, const ArrowfellClientSendedData& info, int shooter, Random& chance) {
    ArrowfellGame& game = battle.Game;
    const Map& map = battle.MapNow();
    if (!ShotIsSound(info, map)) return Came::Nothing;
    // The flight is tested against Position, so walks and knock-backs must arrive there first.
    CommitPositions(game);
    if (game.Nobat != info.Name) return Came::Nothing;
    battle.Timed = false;
    // A shot clears the count, so only turns missed in a row can put a player out.
    battle.MissedTurns.erase(info.Name.Str());
    const ShotOutcome outcome = Shoot(game, map, shooter, info, chance);
    if (outcome.Over) return Came::Over;
    battle.Delay = outcome.Delay;
    battle.WarAfterViews = battle.ResetAfterViews = true;
    return Came::NextTurn;
}

Came TakeMove(Battle& battle, const ArrowfellClientSendedData& info, int holder) {
    ArrowfellGame& game = battle.Game;
    if (!game.CanMove || info.Dir < -1 || info.Dir > 1) return Came::Nothing;
    ArrowfellPlayer& walker = game.Players[holder];
    // A stop needs a walk that was started, or it would move the player for nothing.
    if (info.Dir == 0 && walker.Dir == 0) return Came::Nothing;
    walker.Dir = info.Dir;
    if (info.Dir == 0)
        StopWalk(walker, battle.MapNow(), info.EndPos.x, SecondsOf(battle.Time->Now() - battle.TurnStart));
    // The label marks the event for display while the stored state stays War, so further moves in
    // the turn still work.
    battle.Label = ArrowFellGameState::Movement;
    return Came::Shown;
}

Came TakeWeapon(Battle& battle, int holder) {
    if (!ChangeWeapon(battle.Game, holder)) return Came::Nothing;
    battle.Label = ArrowFellGameState::SetAmpol;
    return Came::Shown;
}

Came Lapse(Battle& battle) {
    ArrowfellGame& game = battle.Game;
    battle.Timed = false;
    if (game.State != ArrowFellGameState::War) return Came::Nothing;
    CommitPositions(game);
    const int idler = IndexOf(game, game.Nobat);
    // The tests run from left to right, so a robot's lapsed turn is not counted and cannot put it
    // out.
    if (idler >= 0 && !IsRobotId(game.Nobat) && ++battle.MissedTurns[game.Nobat.Str()] >= MostMissedTurns) {
        PutOut(game.Players[idler], /*left=*/false);
        if (CheckEndGame(game)) return Came::Over;
    }
    ChangeNobat(game);
    // No arrow flew, so the next turn needs no display time.
    battle.Delay = 0;
    battle.ResetAfterViews = battle.ClockHidden = true;
    return Came::NextTurn;
}

void Shown(Battle& battle) {
    battle.Label.reset();
    battle.ClockHidden = false;
    // Each flag is cleared as it is read, so a later call does not repeat the change. The weapon
    // is reset this late so that the shot's snapshot still shows what was fired.
    if (std::exchange(battle.WarAfterViews, false)) battle.Game.State = ArrowFellGameState::War;
    if (std::exchange(battle.ResetAfterViews, false)) ResetWeapon(battle.Game);
}

}  // namespace pelmix::arrowfell
