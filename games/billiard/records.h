// What travels between the billiard server and its tables. Both directions ride in Net_BilliardData; inside an
// envelope, ActionData holds one action record as plain JSON text without type names, with decimals written in
// full so that positions and hit points arrive bit-exact for the deterministic table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/physics/billiard/vector2.h"
#include "games/physics/vector/records.h"
#include "platform/json/json.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::billiard {

inline constexpr char GameKey[] = "billiard";
inline constexpr int GameIndex = 21;

enum class BilliardClientAction {
    StrikeUpdate = 0,
    Strike = 1,
    StrikeResult = 2,
    SelectPocket = 3,
    SubmitProModeSelection = 4,
    RequestInitialize = 5,
};
PELMIX_ENUM(BilliardClientAction, "Billiard.BilliardClientAction", StrikeUpdate, Strike, StrikeResult, SelectPocket,
            SubmitProModeSelection, RequestInitialize);

enum class BilliardServerAction {
    Initialize = 0,
    TurnChange = 1,
    UpdateBalls = 2,
    StrikeUpdate = 3,
    Strike = 4,
    ShowNotification = 5,
    UpdateAvailableBalls = 6,
    EnablePocketSelection = 7,
    PocketSelected = 8,
    EnableProModeSelection = 9,
    ProModeSelectionConfirmed = 10,
    GameEnded = 11,
    FullStateSync = 12,
    UpdateScores = 13,
};
PELMIX_ENUM(BilliardServerAction, "Billiard.BilliardServerAction", Initialize, TurnChange, UpdateBalls, StrikeUpdate,
            Strike, ShowNotification, UpdateAvailableBalls, EnablePocketSelection, PocketSelected,
            EnableProModeSelection, ProModeSelectionConfirmed, GameEnded, FullStateSync, UpdateScores);

// The short notices over the table; 0, 6 and 7 are the client's own.
enum class BilliardNotification {
    MoveCueBall = 0,
    CueBallPocket = 1,
    CueBallNoHit = 2,
    CueBallHitOpponent = 3,
    EightBallPocket = 4,
    WaitingForOpponentResponse = 5,
    YouAreStripes = 6,
    YouAreSolids = 7,
    EightBallWrongPocket = 8,
};
PELMIX_ENUM(BilliardNotification, "Billiard.BilliardNotification", MoveCueBall, CueBallPocket, CueBallNoHit,
            CueBallHitOpponent, EightBallPocket, WaitingForOpponentResponse, YouAreStripes, YouAreSolids,
            EightBallWrongPocket);

enum class GameEndReason {
    EightBallCorrectPocket = 0,
    EightBallWrongPocket = 1,
    EightBallPocketedTooEarly = 2,
    OpponentFoul = 3,
    PoolPointsAllBallsCleared = 4,
    // Declared; nothing sends it.
    PoolPointsForfeit = 5,
};
PELMIX_ENUM(GameEndReason, "Billiard.BilliardServerActionData+GameEndReason", EightBallCorrectPocket,
            EightBallWrongPocket, EightBallPocketedTooEarly, OpponentFoul, PoolPointsAllBallsCleared,
            PoolPointsForfeit);

// Ball indexes: 0 to 14 the object balls in the table's order (0-6 solids, 7 the eight ball, 8-14 stripes); the cue
// ball is 15 in what the server builds and -1 in what a client builds.
inline constexpr int ServerCueBallIndex = 15;
inline constexpr int ClientCueBallIndex = -1;

struct ClientData {
    int Index = 0;
    Text Name;  // The player's user id.
};
PELMIX_RECORD(ClientData, "Billiard.ClientData", Index, Name);

struct BallData {
    int Index = 0;
    simphys::Vector2 Position;
    bool IsPocketed = false;
};
PELMIX_RECORD(BallData, "Billiard.BallData", Index, Position, IsPocketed);

struct PocketedBallData {
    int BallIndex = 0;  // -1 for the cue ball
    int PocketIndex = 0;
};
PELMIX_RECORD(PocketedBallData, "Billiard.PocketedBallData", BallIndex, PocketIndex);

// Two scores by player index, in pool points only.
using ScorePair = std::optional<std::vector<int>>;
// Each player's group: 0 solids, 1 stripes, none while the table is open.
using BallGroups = std::vector<std::optional<int>>;

namespace server_action {

struct Initialize {
    int ClientIndex = 0;
    std::vector<ClientData> Clients;
    bool ProMode = false;
    bool PoolPoints = false;
    ScorePair Scores;
};
PELMIX_RECORD(Initialize, "Billiard.BilliardServerActionData+Initialize", ClientIndex, Clients, ProMode, PoolPoints,
              Scores);

struct TurnChange {
    int CurrentTurn = 0;
    int TimerTime = 0;  // Seconds to show; 0 shows none.
    bool CanMoveCue = false;
    bool IsBreaking = false;
    std::optional<int> BallsType;
    simphys::Vector2 CueBallPosition;
    bool IsBreakFoul = false;
    bool IsKitchenRestricted = false;
    ScorePair Scores;
};
PELMIX_RECORD(TurnChange, "Billiard.BilliardServerActionData+TurnChange", CurrentTurn, TimerTime, CanMoveCue,
              IsBreaking, BallsType, CueBallPosition, IsBreakFoul, IsKitchenRestricted, Scores);

struct UpdateBalls {
    BallData CueBall;
    std::vector<BallData> Balls;
};
PELMIX_RECORD(UpdateBalls, "Billiard.BilliardServerActionData+UpdateBalls", CueBall, Balls);

// The striker's aim; the cue ball in scene units (table units / 100).
struct StrikeUpdate {
    float CueAngle = 0;
    float CueBallPositionX = 0;
    float CueBallPositionY = 0;
    float HitPointX = 0;
    float HitPointY = 0;
};
PELMIX_RECORD(StrikeUpdate, "Billiard.BilliardServerActionData+StrikeUpdate", CueAngle, CueBallPositionX,
              CueBallPositionY, HitPointX, HitPointY);

struct Strike {
    std::vector<BallData> Balls;
    simphys::Vector2 CueBallPosition;
    float StrikeAngle = 0;  // [0, 360)
    float StrikePower = 0;  // [0, 1]
    Decimal HitPointX;
    Decimal HitPointY;
};
PELMIX_RECORD(Strike, "Billiard.BilliardServerActionData+Strike", Balls, CueBallPosition, StrikeAngle, StrikePower,
              HitPointX, HitPointY);

struct ShowNotification {
    BilliardNotification Notification = BilliardNotification::MoveCueBall;
};
PELMIX_RECORD(ShowNotification, "Billiard.BilliardServerActionData+ShowNotification", Notification);

struct UpdateAvailableBalls {
    BallGroups ClientsBallType;
};
PELMIX_RECORD(UpdateAvailableBalls, "Billiard.BilliardServerActionData+UpdateAvailableBalls", ClientsBallType);

struct EnablePocketSelection {
    int CurrentTurn = 0;
    int TimeToSelect = 0;
    simphys::Vector2 CueBallPosition;
    bool CanMoveCue = false;
};
PELMIX_RECORD(EnablePocketSelection, "Billiard.BilliardServerActionData+EnablePocketSelection", CurrentTurn,
              TimeToSelect, CueBallPosition, CanMoveCue);

struct PocketSelected {
    int PocketIndex = 0;
};
PELMIX_RECORD(PocketSelected, "Billiard.BilliardServerActionData+PocketSelected", PocketIndex);

struct EnableProModeSelection {
    int CurrentTurn = 0;
    int TimeToSelect = 0;
    simphys::Vector2 CueBallPosition;
    bool CanMoveCue = false;
};
PELMIX_RECORD(EnableProModeSelection, "Billiard.BilliardServerActionData+EnableProModeSelection", CurrentTurn,
              TimeToSelect, CueBallPosition, CanMoveCue);

struct ProModeSelectionConfirmed {
    int BallIndex = 0;
    int PocketIndex = 0;
};
PELMIX_RECORD(ProModeSelectionConfirmed, "Billiard.BilliardServerActionData+ProModeSelectionConfirmed", BallIndex,
              PocketIndex);

struct GameEnded {
    int WinnerIndex = 0;
    GameEndReason Reason = GameEndReason::EightBallCorrectPocket;
    ScorePair FinalScores;
    bool IsDraw = false;
};
PELMIX_RECORD(GameEnded, "Billiard.BilliardServerActionData+GameEnded", WinnerIndex, Reason, FinalScores, IsDraw);

struct UpdateScores {
    std::vector<int> Scores;
    std::optional<int> LastScorerIndex;
    int LastDelta = 0;
};
PELMIX_RECORD(UpdateScores, "Billiard.BilliardServerActionData+UpdateScores", Scores, LastScorerIndex, LastDelta);

// Everything a spectator needs to rebuild the table in one record.
struct FullStateSync {
    int CurrentTurn = 0;
    bool ProMode = false;
    int Strikes = 0;
    bool Foul = false;
    BallGroups ClientsBallType;
    std::vector<BallData> Balls;
    BallData CueBall;
    std::optional<int> SelectedPocketIndex;
    std::optional<int> SelectedBallIndexProMode;
    std::optional<int> SelectedPocketIndexProMode;
    bool PocketSelectionActive = false;
    bool ProModeSelectionActive = false;
    int TimerTime = 0;  // The whole turn time.
    bool CanMoveCue = false;
    bool IsBreaking = false;
    bool IsBreakFoul = false;
    bool PoolPoints = false;
    ScorePair Scores;
    bool IsKitchenRestricted = false;
};
PELMIX_RECORD(FullStateSync, "Billiard.BilliardServerActionData+FullStateSync", CurrentTurn, ProMode, Strikes, Foul,
              ClientsBallType, Balls, CueBall, SelectedPocketIndex, SelectedBallIndexProMode,
              SelectedPocketIndexProMode, PocketSelectionActive, ProModeSelectionActive, TimerTime, CanMoveCue,
              IsBreaking, IsBreakFoul, PoolPoints, Scores, IsKitchenRestricted);

}  // namespace server_action

namespace client_action {

// The aim while the player on turn moves the cue; the cue ball in scene units.
struct StrikeUpdate {
    float CueAngle = 0;
    float CueBallPositionX = 0;
    float CueBallPositionY = 0;
    float HitPointX = 0;
    float HitPointY = 0;
};
PELMIX_RECORD(StrikeUpdate, "Billiard.BilliardClientActionData+StrikeUpdate", CueAngle, CueBallPositionX,
              CueBallPositionY, HitPointX, HitPointY);

struct Strike {
    simphys::Vector2 CueBallPosition;
    float StrikeAngle = 0;
    float StrikePower = 0;
    Decimal HitPointX;
    Decimal HitPointY;
};
PELMIX_RECORD(Strike, "Billiard.BilliardClientActionData+Strike", CueBallPosition, StrikeAngle, StrikePower, HitPointX,
              HitPointY);

// A player's own replay of the strike, once its balls have stopped.
struct StrikeResult {
    BallData CueBall;
    std::vector<BallData> ColoredBalls;
    std::vector<PocketedBallData> PocketedBalls;
    std::optional<int> FirstCueBallCollisionIndex;
    // Object balls that touched a cushion, plus 100 when any ball did so after the cue ball's first contact.
    int BallsHitRailCount = 0;
};
PELMIX_RECORD(StrikeResult, "Billiard.BilliardClientActionData+StrikeResult", CueBall, ColoredBalls, PocketedBalls,
              FirstCueBallCollisionIndex, BallsHitRailCount);

struct SelectPocket {
    int PocketIndex = 0;
};
PELMIX_RECORD(SelectPocket, "Billiard.BilliardClientActionData+SelectPocket", PocketIndex);

struct SubmitProModeSelection {
    int BallIndex = 0;
    int PocketIndex = 0;
};
PELMIX_RECORD(SubmitProModeSelection, "Billiard.BilliardClientActionData+SubmitProModeSelection", BallIndex,
              PocketIndex);

struct RequestInitializeData {};
PELMIX_RECORD(RequestInitializeData, "Billiard.BilliardClientActionData+RequestInitializeData");

}  // namespace client_action

struct BilliardServerMessage {
    // The addressed player's user id; player 0's in the spectators' copy; the spectator's in a FullStateSync.
    Text ClientId;
    Text RoomId;
    Array<ClientData> Clients;
    BilliardServerAction Action = BilliardServerAction::Initialize;
    Text ActionData;
    int ClientIndex = -1;
    bool IsSpectator = false;
};
PELMIX_RECORD(BilliardServerMessage, "Billiard.BilliardServerMessage", ClientId, RoomId, Clients, Action, ActionData,
              ClientIndex, IsSpectator);

struct BilliardClientMessage {
    Text ClientId;
    Text RoomId;
    BilliardClientAction Action = BilliardClientAction::StrikeUpdate;
    Text ActionData;
};
PELMIX_RECORD(BilliardClientMessage, "Billiard.BilliardClientMessage", ClientId, RoomId, Action, ActionData);

// The carrier both ways; exactly one member is set.
struct Net_BilliardData {
    std::optional<BilliardClientMessage> ClientMessage;
    std::optional<BilliardServerMessage> ServerMessage;
};
PELMIX_RECORD(Net_BilliardData, "Net_BilliardData", ClientMessage, ServerMessage);

void RegisterRecords(RecordRegistry& registry);

// An action record as the text of ActionData.
template <class Record>
std::string ActionText(const Record& record) {
    return WriteJson(record, Dialect::Plain);
}

// Nothing for text that is no such record.
template <class Record>
std::optional<Record> ReadAction(std::string_view text) {
    return TryReadJson<Record>(text, Dialect::Plain);
}

}  // namespace pelmix::billiard
