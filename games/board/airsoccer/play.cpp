/*
 * Drives a match from the choice of formations through the strikes to the end, changing the match
 * and the field and queuing the next timer or run. Open starts the formation clock; once everyone
 * has a formation, OnFormation calls NextClientTurn, which counts a goal, looks for a winner and
 * otherwise opens a turn. StartStrike sets the field moving and queues the play-out, and
 * FinishPlayOut settles its result and starts the wait before the next turn. Records are packed
 * from the current state, so a change has to come before the record that reports it.
 */
#include "games/board/airsoccer/play.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "games/board/airsoccer/robot.h"
#include "games/board/airsoccer/views.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::airsoccer {
namespace {

using namespace std::chrono_literals;

Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

void LogLine(const std::string& roomId, const std::string& text) {
    Log::Info("ServerLog {} | {}", roomId, text);
}

}  // namespace

void AirSoccerPlay::Open() {
    SendCoinsUpdates(std::nullopt);
    for (Player& player : _match.Clients) {
        player.State = player.Index < 2 ? TurnState::ChoosingFormation : TurnState::Waiting;
    }
    // So that the first turn goes to player 0.
    _match.ClientTurn = static_cast<int>(_match.Clients.size()) - 1;
    // Marks the last player's shots as used up, so that the first NextClientTurn moves on; with
    // four players the turn goes from 3 to (3 + 1) % 4 = 0.
    _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
    AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
    // As in NextClientTurn, -1 says that formations are still being chosen and 0 that play is on.
    setTurn.intData = -1;
    setTurn.floatData = TurnSeconds;
    setTurn.boolData = true;
    Broadcast(setTurn);
    StartStep(FormationKey, Seconds(FormationSeconds));
}

void AirSoccerPlay::OnClientAction(const AirSoccerClientActionData& action) {
    const int player = PlayerOf(_match, std::string(action.ClientId));
    if (player < 0) return;
    switch (action.ClientAction) {
        case AirSoccerClientAction::Strike:
            if (const std::optional<AcceptedStrike> strike = CheckStrike(_match, action)) StartStrike(*strike);
            return;
        case AirSoccerClientAction::UpdateFormations: return OnFormation(player, action.strikerIndex);
    }
}

void AirSoccerPlay::OnFormation(int player, int formation) {
    if (!MayChooseFormation(_match, player, formation)) return;
    const Player& chooser = _match.Clients[player];
    LogLine(_state.RoomId, fmt::format("Client {} selected their formation. index: {}!\n Updated defenders' "
                                       "positions!",
                                       chooser.ClientId, formation));
    const int team = chooser.Team;
    // The choice holds for the whole side, so a teammate never remains pending in the search
    // below.
    for (Player& member : _match.Clients) {
        if (member.Team != team) continue;
        member.State = TurnState::Waiting;
        member.SelectedFormation = formation;
    }
    // The other side may still be at -1 here; the field then shows it in formation 0 until it
    // chooses.
    ResetAllDefendersPositions();
    SendCoinsUpdates(std::nullopt);

    const auto pending = std::ranges::find(_match.Clients, -1, &Player::SelectedFormation);
    if (pending == _match.Clients.end()) return NextClientTurn(false, std::nullopt);
    // Only the side that chose hears that it waits.
    AirSoccerServerActionData wait = Pack(AirSoccerServerAction::Wait);
    for (const Player& member : _match.Clients) {
        if (member.Team != team) continue;
        wait.ClientId = member.ClientId;
        Tell(member.ClientId, wait);
    }
    if (!IsRobotId(pending->ClientId)) return;
    // The robot's step runs later, so it is left a note of who must answer and which formation he
    // answers.
    _state.FormationRobot = pending->Index;
    _state.FormationSeen = formation;
    StartStep(RobotFormationKey, 1s);
}

void AirSoccerPlay::ForceSelectFormation() {
    // Late captains are gathered before any choice is made, and then served in order. If both are
    // late, captain 0's formation is already set when a robot captain 1 looks for his opponent's.
    std::vector<int> late;
    for (int captain = 0; captain < 2; ++captain) {
        if (_match.Clients[captain].SelectedFormation == -1) late.push_back(captain);
    }
    for (const int captain : late) {
        const Player& player = _match.Clients[captain];
        int formation = 0;
        if (IsRobotId(player.ClientId)) {
            std::optional<int> opponent;
            for (const Player& other : _match.Clients) {
                if (other.Team != player.Team && other.SelectedFormation != -1) {
                    opponent = other.SelectedFormation;
                    break;
                }
            }
            formation = ChooseFormation(opponent);
        } else {
            formation = _chance.Next(FormationCount);
            static constexpr const char* Ordinals[FormationCount] = {"اول", "دوم", "سوم", "چهارم", "پنجم"};
            _state.Table->TimedOut(player.ClientId, std::string("زمان انتخاب تمام شد و آرایش ") + Ordinals[formation] +
                                                        " به‌جای شما انتخاب شد.");
        }
        OnFormation(captain, formation);
        // The last missing choice makes OnFormation open the first turn, and that path can end the
        // game.
        if (_play.HasEnded()) return;
    }
}

void AirSoccerPlay::NextClientTurn(bool keepTurn, std::optional<int> receiver) {
    // The goal is counted before the winner is looked for, so a deciding goal ends the game
    // without opening another turn.
    if (CountGoal(_match, *_state.Pitch)) ResetAllDefendersPositions();
    if (const std::optional<int> winner = Winner(_match)) return EndWith(*winner);

    for (Player& player : _match.Clients) player.State = TurnState::Waiting;
    Player& holder = _match.Holder();
    // With shots left, or with keepTurn, the same holder goes on and the counts stay. The pass
    // count is cleared only when the turn moves on, so passes add up over the whole turn.
    if (holder.ShootsThisTurn >= _match.Rules.ShootsPerTurn && !keepTurn) {
        for (Player& player : _match.Clients) player.ShootsThisTurn = 0;
        _match.PassesThisTurn = 0;
        _match.ClientTurn = (_match.ClientTurn + 1) % static_cast<int>(_match.Clients.size());
    }
    _match.Holder().State = TurnState::MayStrike;
    _play.NewTurn();
    SendCoinsUpdates(receiver);

    // This also calls off the turn and robot timers, so it must come before both are started again
    // below.
    CancelTurnTimers();
    StartStep(TurnKey, Seconds(TurnSeconds));
    _state.TurnDue = _state.Time->Now() + Seconds(TurnSeconds);
    LogLine(_state.RoomId, fmt::format("It's {}'s turn.", _match.Holder().ClientId));
    AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
    setTurn.intData = _match.EveryoneHasAFormation() ? 0 : -1;
    setTurn.floatData = TurnSeconds;
    setTurn.boolData = _match.CanPass();
    Broadcast(setTurn);
    if (IsRobotId(_match.Holder().ClientId) && _match.EveryoneHasAFormation()) ScheduleRobotStrike();
}

void AirSoccerPlay::OnTurnTimeout() {
    // Counts the remaining shots as used; otherwise a holder with shots left would simply be given
    // the turn again.
    _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
    NextClientTurn(false, std::nullopt);
}

void AirSoccerPlay::FinishPlayOut() {
    // Needs the play-out that StartStrike put in place; it is copied out because the reset on the
    // next line would destroy it.
    const PlayOut playOut = *_state.Playing;
    _state.Playing.reset();
    Field& field = *_state.Pitch;
    field.StopCoins();
    std::optional<int> receiver;
    try {
        const std::optional<int> candidate = PassReceiver(field, _match);
        // A pass needs a receiver, a strike that touched the ball and a pass still allowed.
        if (candidate && field.StrikerHitBall() && _match.CanPass()) {
            receiver = candidate;
            ++_match.PassesThisTurn;
            // With four players the turn goes to the one two places on, as from 1 to 3 or from 3
            // to 1; with two the holder stays.
            if (_match.Clients.size() > 2) _match.ClientTurn = (_match.ClientTurn + 2) % 4;
            SwingReceiver(field, *receiver, _match.Holder().Team);
        }
        if (!field.RepositionOutOfBounds()) {
            Log::Warning(
                "[Room: {}] Could not find an empty space for an out-of-bounds defender. Placing at "
                "default position.",
                _state.RoomId);
        }
    } catch (const std::exception& error) {
        // A failure here must not stall the match: the bodies are stopped and the next turn is
        // still scheduled, with the receiver if the pass was already granted.
        Log::Error("[Room: {}] Settling after a strike failed: {}", _state.RoomId, error.what());
        field.StopCoins();
    }
    const float wait = ReplayWait(playOut.Steps, playOut.Batches, receiver.has_value());
    // Kept in the state because the next turn starts from a timer, after this object's call has
    // returned.
    _state.Receiver = receiver;
    StartStep(NextTurnKey, Seconds(wait));
}

void AirSoccerPlay::CancelTurnTimers() {
    // The robot's formation step and the wait for the next turn are left running.
    for (const char* key : {FormationKey, TurnKey, RobotKey}) _play.CallOff(key);
}

void AirSoccerPlay::ResetAllDefendersPositions() {
    _state.Pitch->ResetAllPositions(_match.Clients[0].SelectedFormation, _match.Clients[1].SelectedFormation);
}

void AirSoccerPlay::StartStrike(const AcceptedStrike& strike) {
    Player& holder = _match.Holder();
    // Leaving MayStrike makes RobotStillOnTurn false for the rest of this strike.
    holder.State = TurnState::Struck;
    LogLine(_state.RoomId, fmt::format("Client {} struck!\nIndex:{}\nAngle:{}\nPower{}", holder.ClientId, strike.Disc,
                                       strike.WorldAngle, strike.Power));
    ++holder.ShootsThisTurn;
    _match.StrikerIndex = strike.Disc;
    // A fresh play-out clears the last strike's counts, which would otherwise lengthen the replay
    // wait.
    _state.Playing = PlayOut{};
    try {
        _state.Pitch->StrikeDefender(strike.Disc, strike.WorldAngle, strike.Power);
    } catch (const std::exception& error) {
        Log::Error("[Room: {}] A strike could not be played: {}", _state.RoomId, error.what());
        // The shot stays counted and the play-out is still queued, so the turn goes on from a
        // field at rest.
        _state.Pitch->StopCoins();
    }
    _play.RunOff(PlayOutRun);
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::Strike);
    // Tables get the accepted strike's field angle, not the angle as the sender's view showed it.
    record.StrikeAngle = strike.WorldAngle;
    record.StrikePower = strike.Power;
    record.strikerIndex = strike.Disc;
    Broadcast(record);
    CancelTurnTimers();
}

void AirSoccerPlay::EndWith(int winnerTeam) {
    MoveOutcome end = SideWins(_match.Clients, winnerTeam, &Player::Team, &Player::ClientId);
    LogLine(_state.RoomId, fmt::format("Clients {} has won! Game ended!", fmt::join(end.Winners, ",")));
    AirSoccerServerActionData ended = Pack(AirSoccerServerAction::GameEnded);
    ended.intData = winnerTeam;
    Broadcast(ended);
    LogLine(_state.RoomId, "Server has been disposed");
    _state.Playing.reset();
    _play.End(std::move(end).WithoutViews());
}

void AirSoccerPlay::ScheduleRobotStrike() {
    const Player& robot = _match.Holder();
    const bool isFirstShot = robot.ShootsThisTurn == 0;
    // With two shots a turn and one taken, 1 + 1 >= 2 makes this the last, unless a pass is still
    // allowed.
    const bool isLastShot = robot.ShootsThisTurn + 1 >= _match.Rules.ShootsPerTurn && !_match.CanPass();
    StartStep(RobotKey, Seconds(HumanLikeDelay(_match.Rules.Difficulty, isFirstShot, isLastShot, _chance)));
}

AirSoccerServerActionData AirSoccerPlay::Pack(AirSoccerServerAction action) const {
    return Packed(_state, action);
}

void AirSoccerPlay::Tell(const std::string& player, const AirSoccerServerActionData& record) {
    _play.Told();
    _state.Table->Tell(player, Net_AirSoccerData{.serverData = record});
}

void AirSoccerPlay::Broadcast(AirSoccerServerActionData record) {
    for (const Player& player : _match.Clients) {
        record.ClientId = player.ClientId;
        Tell(player.ClientId, record);
    }
    // The record is this method's own copy, so rewriting the id leaves the caller's alone. The
    // spectators' builder refers to it, so the id must be cleared first.
    record.ClientId = "";
    _state.Table->TellSpectators([&] { return AnyRecord(Net_AirSoccerData{.serverData = record}); });
}

void AirSoccerPlay::SendCoinsUpdates(std::optional<int> receiver) {
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::UpdateDefenders);
    FillPositions(*_state.Pitch, record);
    // -1 stands for no receiver, since 0 is a valid disc.
    record.intData = receiver.value_or(-1);
    Broadcast(record);
}

}  // namespace pelmix::airsoccer
