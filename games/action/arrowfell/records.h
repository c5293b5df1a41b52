// What travels between the Arrowfell server and its tables, and the maps that both read.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::arrowfell {

inline constexpr char GameKey[] = "arrowfell";
inline constexpr int GameIndex = 26;
inline constexpr char MainWeapon[] = "Main";
inline constexpr char HealingWeapon[] = "Ampol";  // The healing shot.
inline constexpr char RobotPrefix[] = "robot";
inline constexpr char HitPlayer[] = "Player";
inline constexpr char HitGround[] = "Ground";

struct ArrowfellVector2 {
    float x = 0;
    float y = 0;
};
PELMIX_RECORD(ArrowfellVector2, "ArrowfellVector2", x, y);

enum class SendedDataType { GameSetting = 0, Shoot = 1, ChangeWeapon = 2, Movement = 3 };
// States 2-4 label only the one snapshot sent for that event; the stored state is `War` again right after.
enum class ArrowFellGameState { War = 0, CharacterSelect = 1, WaitForEndShoots = 2, SetAmpol = 3, Movement = 4 };

// A client's request. `Name` and `RoomID` are the sender's; the server overwrites both.
struct ArrowfellClientSendedData {
    Text Name;
    Text RoomID;
    SendedDataType DataType = SendedDataType::GameSetting;
    bool Reday = false;
    int CharacterID = 0;
    int MapID = 0;
    int GameTime = 0;
    int Health = 0;
    int AmpolCount = 0;
    bool HostStarted = false;
    ArrowfellVector2 ArrowVelocity;
    ArrowfellVector2 InstantiatePos;  // The launch point from the shooter's position.
    ArrowfellVector2 EndPos;          // Where a walk stopped.
    int FaceDir = 1;
    int Angle = 0;
    std::vector<int> TeamIndex;  // By player index.
    int DeletedCharacter = -1;
    int Dir = 0;  // Walking: -1, 0 or 1.
    bool CanMove = false;
};
PELMIX_RECORD(ArrowfellClientSendedData, "ArrowfellClientSendedData", Name, RoomID, DataType, Reday, CharacterID, MapID,
              GameTime, Health, AmpolCount, HostStarted, ArrowVelocity, InstantiatePos, EndPos, FaceDir, Angle,
              TeamIndex, DeletedCharacter, Dir, CanMove);

// Where the server's flight of the last shot stopped. No `CollisionType` when it left the map.
struct ShootResult {
    ArrowfellVector2 CollisionPosition;
    float Time = 0;
    Text CollisionType;
    Text Enemy;
};
PELMIX_RECORD(ShootResult, "ShootResult", CollisionPosition, Time, CollisionType, Enemy);

struct ArrowfellPlayer {
    std::string Name;  // The user id, or "robot" and four digits.
    int CharcterID = 3;
    int Health = 0;
    ArrowfellVector2 Position;
    // After the latest walk or knock-back; becomes `Position` at the next shot or turn change.
    ArrowfellVector2 UpdatedPosition;
    bool Reday = false;
    bool Dead = false;
    bool ExitInGame = false;
    int FaceDir = 1;
    int TeamIndex = 0;
    int AmpolCount = 0;
    std::string WeaponName = MainWeapon;
    int Dir = 0;
};
PELMIX_RECORD(ArrowfellPlayer, "ArrowfellPlayer", Name, CharcterID, Health, Position, UpdatedPosition, Reday, Dead,
              ExitInGame, FaceDir, TeamIndex, AmpolCount, WeaponName, Dir);

// The whole game; nothing in it is secret.
struct ArrowfellGame {
    Text RoomId;
    std::vector<ArrowfellPlayer> Players;
    ArrowFellGameState State = ArrowFellGameState::CharacterSelect;
    Text ShooterPlayer;
    ShootResult ShootResult;
    Text Nobat;  // Whose turn it is.
    int MapID = 0;
    int TargetPlayerID = 0;
    int GameTime = 20;
    int PlayersStartHealth = 150;
    int StartAmpolCount = 1;
    Text Host;
    bool NewTime = false;
    bool HostStarted = false;
    int Angle = 0;
    ArrowfellVector2 Velocity;
    ArrowfellVector2 InstatiatePos;
    bool EndGame = false;
    std::vector<std::string> WinnerPlayersName;
    bool CanMove = false;
    // What is left of the running turn as the snapshot leaves, so that a player who comes back, or a spectator who
    // comes in, sees the clock as it stands; the flight of the last arrow counts in it. 0 outside a turn.
    float TurnSecondsLeft = 0;
};
PELMIX_RECORD(ArrowfellGame, "ArrowfellGame", RoomId, Players, State, ShooterPlayer, ShootResult, Nobat, MapID,
              TargetPlayerID, GameTime, PlayersStartHealth, StartAmpolCount, Host, NewTime, HostStarted, Angle,
              Velocity, InstatiatePos, EndGame, WinnerPlayersName, CanMove, TurnSecondsLeft);

// The carrier, both ways: a client fills `clientData`, the server `GameData`.
struct Net_ArrowfellData {
    std::optional<ArrowfellClientSendedData> clientData;
    std::optional<ArrowfellGame> GameData;
};
PELMIX_RECORD(Net_ArrowfellData, "Net_ArrowfellData", clientData, GameData);

// ---- Maps, read from the content folder by the server and the client alike

struct MapKey {
    double time = 0;
    double value = 0;
    double inTangent = 0;
    double outTangent = 0;
};
PELMIX_RECORD(MapKey, "MapKey", time, value, inTangent, outTangent);

struct MapFile {
    std::string Name;
    int XScale = 80;
    int YScale = 10;
    float ArrowPower = 0.3F;  // Launch speed per point of aimed power.
    ArrowfellVector2 Min;     // Where the camera's centre may go.
    ArrowfellVector2 Max;
    std::string Sky;  // Colours of the scenery.
    std::string Ground;
    std::vector<MapKey> Keys;
};
PELMIX_RECORD(MapFile, "MapFile", Name, XScale, YScale, ArrowPower, Min, Max, Sky, Ground, Keys);

struct MapSetFile {
    std::vector<MapFile> Maps;
};
PELMIX_RECORD(MapSetFile, "MapSetFile", Maps);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::arrowfell
