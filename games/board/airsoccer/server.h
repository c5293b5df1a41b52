// Hosts a game of AirSoccer in a room: seats two or four players in two sides, runs the captains' choice of
// formation, deals turns with their timers, plays every strike out on the server's own field in batches and takes
// that as the outcome, counts goals and passes, plays for robots and ends the game when a side has enough goals.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "games/board/airsoccer/rules.h"
#include "games/kit/server/game_base.h"
#include "platform/async/task.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::airsoccer {

struct ServerOptions {
    // How long a robot thinks about a strike, on the room's clock.
    Duration RobotBudget = std::chrono::milliseconds(2'200);
    // And how many physics steps it may spend on it: the bound where the clock does not run while it thinks.
    int RobotStepAllowance = 500'000;
};

GameServerEntry ServerEntry(ServerOptions options);
GameServerEntry ServerEntry();

class AirSoccerServer final : public GameBase {
public:
    // Steps of a play-out between two turns of the room's queue, and the most it runs.
    static constexpr int StepsPerBatch = 20;
    static constexpr int MostSteps = 6'000;

    explicit AirSoccerServer(ServerOptions options = {});
    ~AirSoccerServer() override;

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnSpectatorJoined(const std::string& spectatorID) override;
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    // His last record alone, a turn or a strike, would leave him a field fresh from its formations.
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;
    AnyRecord GetCurrentGameData() override { return SpectatorView(); }

    // For tests and the harness.
    const Match& State() const { return _match; }
    const Field& Pitch() const { return *_field; }
    bool IsDisposed() const { return _disposed; }
    bool IsPlayingOut() const { return _playOut.has_value(); }

private:
    struct PlayOut {
        int Steps = 0;
        int Batches = 0;
    };

    void Start() override;
    AnyRecord SpectatorView() override { return GetDataForSpectator(""); }

    void OnClientAction(const AirSoccerClientActionData& action);
    void OnFormation(int player, int formation);
    void ForceSelectFormation();
    void ResetAllDefendersPositions();
    void NextClientTurn(bool keepTurn, std::optional<int> receiver);
    void OnTurnTimeout();
    void CancelTurnTimers();

    void StartStrike(const AcceptedStrike& strike);
    Task<> PlayOutOffQueue(int strikeNumber);
    static PlayOut PlayOutOn(Field& field, const std::string& roomId);
    void FinishPlayOut();
    void EndWith(int winnerTeam);

    void ScheduleRobotStrike();
    Task<> RobotTurn(int robot, int turnNumber);
    AirSoccerClientActionData RandomStrike(const Player& robot);

    AirSoccerServerActionData Pack(AirSoccerServerAction action) const;
    // One copy for each person among the players, with his id, and one for the spectators without.
    void Broadcast(AirSoccerServerActionData record, bool spectatorsToo = true);
    void SendCoinsUpdates(std::optional<int> receiver);
    // The turn as it stands, with the time left of it, to one who has just come: the formations while they are
    // chosen, the playing turn after.
    void SendOpenTurn(const std::string& userId);
    void FillPositions(AirSoccerServerActionData& record) const;
    void LogLine(const std::string& text) const;

    ServerOptions _options;
    std::string _roomId;
    bool _disposed = false;
    Match _match;
    std::unique_ptr<Field> _field;
    std::optional<PlayOut> _playOut;
    // Counts the strikes, so that a play-out that comes back late knows whether its strike is still the current one.
    int _strikeNumber = 0;
    // Counts the turns started, so that a robot's late answer knows that its turn has gone.
    int _turnNumber = 0;
};

}  // namespace pelmix::airsoccer
