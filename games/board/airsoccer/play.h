// One move, step or run's return of AirSoccer played out over the state: the captains' formations, the turns with
// their strikes, passes and goals, and the end, with what each tells the table on the way; and the outcome for the
// kit, with the steps started, called off and run off the queue in the order the play asked.
#pragma once

#include <optional>

#include "games/board/airsoccer/server.h"
#include "games/kit/server/shot_settle.h"
#include "games/kit/server/table_play.h"

namespace pelmix::airsoccer {

// The rules' steps, each on its timer, and what runs off the room's queue.
inline constexpr char FormationKey[] = "formation", TurnKey[] = "turn", RobotKey[] = "robot",
                      RobotFormationKey[] = "robot-formation", NextTurnKey[] = "next-turn";
inline constexpr char PlayOutRun[] = "play-out", ThinkRun[] = "think";

class AirSoccerPlay {
public:
    using State = AirSoccerTurns::State;

    AirSoccerPlay(State& state, Random& chance) : _state(state), _match(state.Game), _chance(chance) {}

    MoveOutcome Outcome() && { return std::move(_play).Outcome(); }

    // The captains choose their formations.
    void Open();
    void OnClientAction(const AirSoccerClientActionData& action);
    void OnFormation(int player, int formation);
    // The formation's time is up: a late captain is given one, a robot the answer to his opponent's.
    void ForceSelectFormation();
    void NextClientTurn(bool keepTurn, std::optional<int> receiver);
    void OnTurnTimeout();
    // The play-out is back: the pass, if any, and the bodies put back in bounds, then the next turn once the tables
    // have shown it.
    void FinishPlayOut();
    // The robot is still the one to strike.
    bool RobotStillOnTurn(int robot) const {
        return _match.ClientTurn == robot && _match.Clients[robot].State == TurnState::MayStrike;
    }
    void RobotThinks() {
        if (RobotStillOnTurn(_match.ClientTurn)) _play.RunOff(ThinkRun);
    }

private:
    void StartStep(const char* key, Duration after) { _play.After(after, key); }
    void CancelTurnTimers();
    void ResetAllDefendersPositions();
    void StartStrike(const AcceptedStrike& strike);
    void EndWith(int winnerTeam);
    void ScheduleRobotStrike();
    AirSoccerServerActionData Pack(AirSoccerServerAction action) const;
    void Tell(const std::string& player, const AirSoccerServerActionData& record);
    // One copy for each person among the players, with his id, and one for the spectators without.
    void Broadcast(AirSoccerServerActionData record);
    void SendCoinsUpdates(std::optional<int> receiver);

    State& _state;
    Match& _match;
    Random& _chance;
    TablePlay _play;
};

}  // namespace pelmix::airsoccer
