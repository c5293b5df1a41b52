// Arrowfell's rules over the plain game state: set-up, turns, walking, and the flight of a shot with its damage,
// healing and knock-back. No clock and no network: the server passes the time and the chance in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "games/action/arrowfell/maps.h"
#include "platform/async/clock.h"
#include "platform/async/random.h"

namespace pelmix::arrowfell {

inline constexpr int CharacterKinds = 4;
inline constexpr int Teams = 8;
inline constexpr float FlightStep = 0.001F;  // Seconds of flight between two tested points.
inline constexpr int LongestFlightSteps = 30'000;
inline constexpr float LaunchReach = 3;   // How far from the archer an arrow may start.
inline constexpr float WalkSpeed = 3;     // Map units a second.
inline constexpr float PowerLimit = 100;  // The most power that a player can aim.
inline constexpr float SpeedAllowance = 1.01F;

// Set-up values that the host may choose; anything else keeps the value before.
inline constexpr int ShortestTurn = 10;
inline constexpr int LongestTurn = 60;
inline constexpr int HighestHealth = 1000;
inline constexpr int MostHealingShots = 5;

struct CharacterInfomation {
    float Height;
    float Width;
    float Redius;  // Of its arrows.
    float DamagePower;
};
// The row of a kind out of range is kind 3's.
const CharacterInfomation& CharacterOf(int id);

// The point of a throw from (sx, sy) at (vx, vy) after t seconds, computed in double and rounded at the end.
ArrowfellVector2 Pos(double sx, double sy, double vx, double vy, double t);

// -1 when nobody has the name.
int IndexOf(const ArrowfellGame& game, std::string_view name);
bool InPlay(const ArrowfellPlayer& player);

// ---- Set-up

// Seat order; robots are already among the names. The first is the host; the first half (rounded up) is team 0.
ArrowfellGame NewGame(const std::string& roomId, const std::vector<std::string>& names);
// A set-up message: the sender's own choices and, from the host, the game's; values out of range keep the old ones.
void ApplySetting(ArrowfellGame& game, const MapSet& maps, const ArrowfellClientSendedData& info);
// Places the players by team, gives them health and healing shots, and gives the first player the turn.
void StartWar(ArrowfellGame& game, const Map& map, Random& chance);
// When the host leaves, the next human still in the game takes his place.
void PassHost(ArrowfellGame& game);

// ---- Turns

void CommitPositions(ArrowfellGame& game);
void ChangeNobat(ArrowfellGame& game);
void ResetWeapon(ArrowfellGame& game);
// False when the turn holder has no healing shot left.
bool ChangeWeapon(ArrowfellGame& game, int holder);

// Where a walk that began at `startX` may have ended after `elapsed` seconds: on the ground at the sent x, held to
// the distance that walking covers.
ArrowfellVector2 WalkEnd(const Map& map, float startX, float sentX, float elapsedSeconds);
// The walker stops at the sent x, or where he stood if none came: his walk began where the turn found him, or where
// a knock-back has put him since, whichever is nearer.
void StopWalk(ArrowfellPlayer& walker, const Map& map, float sentX, float elapsedSeconds);

// ---- Shots

// A shot's values are finite, its speed within the map's reach and its launch point near the archer.
bool ShotIsSound(const ArrowfellClientSendedData& info, const Map& map);

struct Flight {
    ShootResult Result;
    int Target = -1;  // The player hit.
};
// Flies an arrow of `radius` from `start` at `velocity` until it leaves the field, hits a player in play other than
// the shooter, or meets the ground; at most `LongestFlightSteps`, after which it counts as having left.
Flight CheckSimpleArrow(const ArrowfellGame& game, const Map& map, int shooter, ArrowfellVector2 start,
                        ArrowfellVector2 velocity);

struct ShotOutcome {
    float Delay = 0;  // Seconds added to the next turn for the clients to show the shot.
    bool Over = false;
};
// The turn holder's shot, with its damage or healing, the dead retired and the end test; then, unless the game is
// over, the knock-back and the next turn.
ShotOutcome Shoot(ArrowfellGame& game, const Map& map, int shooter, const ArrowfellClientSendedData& info,
                  Random& chance);

// Players without health become dead; the shooter takes their healing shots.
void CheckPlayerLifeState(ArrowfellGame& game, int shooter);
// When everybody in play is of one team, or nobody is left, the game is over: that team's players win. So it is when
// only robots are left in play, and then every team that still stands wins.
bool CheckEndGame(ArrowfellGame& game);
// A player is out of the game, by leaving (`left`) or by missing his turns.
void PutOut(ArrowfellPlayer& player, bool left);
// A player has left: the host passes on, and whether the game ends by it, when one or nobody is left in play, or a
// side stands alone once the set-up is over or no person is left to play it.
bool Leave(ArrowfellGame& game, int leaver);

// ---- The game as the server holds it, with its clocks

// Nobody has started by then: the battle begins by itself.
inline constexpr Duration LongestSetup = std::chrono::seconds(120);
// A person whose turns run out so many times in a row is out of the game, so that a game ends even when nobody plays.
inline constexpr int MostMissedTurns = 3;

struct Battle {
    ArrowfellGame Game;
    std::shared_ptr<const MapSet> Maps;
    const Clock* Time = nullptr;
    Duration SetupEnds{};
    // The running turn: when it began, the seconds added for the last shot to be shown, and whether its clock runs.
    Duration TurnStart{};
    float Delay = 0;
    bool Timed = false;
    // A turn given after a lapse is first shown before its clock starts again.
    bool ClockHidden = false;
    std::map<std::string, int> MissedTurns;  // In a row, by person.
    // What the next views are labelled, and what becomes of the state once they are sent.
    std::optional<ArrowFellGameState> Label;
    bool ResetAfterViews = false, WarAfterViews = false;

    const Map& MapNow() const { return Maps->At(Game.MapID); }
};

// What a move or a lapse came to: nothing, a change shown while the turn runs on, the next turn, or the end, whose
// winners the game holds.
enum class Came { Nothing, Shown, NextTurn, Over };

// The set-up's time; a new turn's, with the seconds that the last shot takes to be shown.
Duration TurnLength(const Battle& battle);
void StartTurn(Battle& battle);
// The battle begins, from the set-up alone; players who left during it may have left one side alone.
Came BeginWar(Battle& battle, Random& chance);
// The turn holder's shot, shown before the next turn.
Came TakeShot(Battle& battle, const ArrowfellClientSendedData& info, int shooter, Random& chance);
// The turn holder starts or stops walking.
Came TakeMove(Battle& battle, const ArrowfellClientSendedData& info, int holder);
// The turn holder takes his other weapon.
Came TakeWeapon(Battle& battle, int holder);
// The turn's clock has run out; the next turn is shown before its clock runs.
Came Lapse(Battle& battle);
// The views have been sent: what they told once is cleared.
void Shown(Battle& battle);

}  // namespace pelmix::arrowfell
