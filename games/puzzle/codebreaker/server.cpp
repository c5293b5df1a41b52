#include "games/puzzle/codebreaker/server.h"

#include <algorithm>

#include "games/kit/server/server_entry.h"
#include "games/puzzle/codebreaker/descriptor.h"
#include "games/puzzle/codebreaker/views.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::codebreaker {
namespace {

constexpr Duration daily = 60s;
constexpr Duration RobotThought = 3s;
constexpr char RoundTimer[] = "round";
// The robots that a room's moderator seats; a draw against one credits nobody.
constexpr char SeatedRobot[] = "robot1x";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<fekrbekr_server>(
        Descriptor(), RegisterRecords, {RouteOf<Net_FekrBekrMove>([](const Net_FekrBekrMove& carrier) {
            return MoveAddress{carrier.fekrbekr_Move.RoomId, carrier.fekrbekr_Move.UserID};
        })});
}

void fekrbekr_server::Start() {
    const UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < 2) return Cancel();
    CurrentGame = NewGame(players[0], players[1], Host().Room().room.Roomid, GenerateUniqueColors(Host().GetRandom()));
    if (IsRobotId(players[0]) || IsRobotId(players[1])) robot.emplace();
    Log::Info("ServerLog {} | FekrBekr started: {} vs {}", CurrentGame.RoomId.Str(), players[0], players[1]);
    BroadcastToPlayers();
    StartNewRound();
}

AnyRecord fekrbekr_server::SpectatorView() {
    return codebreaker::SpectatorView(CurrentGame);
}

void fekrbekr_server::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const Net_FekrBekrMove* carrier = data.As<Net_FekrBekrMove>();
    if (!carrier || CurrentGame.game_ended || !IsPlayer(CurrentGame, senderID)) return;
    const fekrbekr_move& move = carrier->fekrbekr_Move;
    if (move.RoomId != CurrentGame.RoomId) return;
    Guess(senderID, move.colors);
}

// A guess out of turn, or one that is not four letters of the palette, changes nothing: the sender alone is sent
// the state again, marked so that his clock keeps running.
void fekrbekr_server::Guess(const std::string& player, const std::optional<Code>& colors) {
    const Result result = ProcessMove(CurrentGame, player, colors, Host().GetRandom());
    if (result == Result::Refused) {
        fekrbekr_Game answer = PlayerView(CurrentGame, player);
        answer.state = int(Phase::Playing);
        answer.currect_info = false;
        return SendToEachPlayer({player}, [&](const std::string&) { return answer; });
    }
    Timers().CancelAllTimers();
    if (robot && IsRobotId(player)) {
        const house& row = RowsOf(CurrentGame, player)[CurrentGame.active_house - (player == CurrentGame.player2)];
        robot->Learn(*row.color, *row.pins_state);
    }
    if (result == Result::Ended) return HandleGameEnd();
    BroadcastToPlayers();
    StartNewRound();
}

// The robot guesses 3 s into its turn; a person who has not guessed in 60 s is given a random guess.
void fekrbekr_server::StartNewRound() {
    const std::string player = CurrentGame.nobat;
    _turnStarted = Host().GetClock().Now();
    if (robot && IsRobotId(player)) {
        return Timers().StartTimer(RoundTimer, RobotThought, [this, player] {
            if (CurrentGame.nobat == player) Guess(player, robot->ChooseBestGuess(Host().GetRandom()));
        });
    }
    Timers().StartTimer(RoundTimer, daily, [this, player] {
        if (CurrentGame.nobat == player) Guess(player, GenerateUniqueColors(Host().GetRandom()));
    });
}

void fekrbekr_server::OnPlayerExited(const std::string& playerID) {
    if (CurrentGame.game_ended || !IsPlayer(CurrentGame, playerID)) return;
    Forfeit(CurrentGame, playerID);
    HandleGameEnd();
}

// One request is enough, without a vote.
void fekrbekr_server::OnPlayerCancelRequest(const Net_UpdateRoom&) {
    if (CurrentGame.game_ended) return;
    CurrentGame.game_ended = true;
    Cancel();
}

void fekrbekr_server::OnSpectatorJoined(const std::string& spectatorID) {
    SendTurnLeft(spectatorID);
}

void fekrbekr_server::OnReturned(const std::string& userID) {
    SendTurnLeft(userID);
}

// Every viewer's clock counts the whole human turn, a robot's too, from the state that began it.
void fekrbekr_server::SendTurnLeft(const std::string& userId) {
    if (CurrentGame.game_ended || CurrentGame.nobat.empty() || IsRobotId(userId)) return;
    const Duration left = std::max(Duration(), daily - (Host().GetClock().Now() - _turnStarted));
    const fekrbekr_TurnLeft turn{
        .RoomId = CurrentGame.RoomId, .nobat = CurrentGame.nobat, .SecondsLeft = static_cast<float>(ToSeconds(left))};
    Host().Send(turn, {userId}, /*keep=*/false);
}

void fekrbekr_server::HandleGameEnd() {
    Timers().CancelAllTimers();
    BroadcastToPlayers();
    const std::string& p1 = CurrentGame.player1;
    const std::string& p2 = CurrentGame.player2;
    if (CurrentGame.win_player == Draw) {
        Log::Info("ServerLog {} | Draw", CurrentGame.RoomId.Str());
        const bool seatedRobot = p1.find(SeatedRobot) != std::string::npos || p2.find(SeatedRobot) != std::string::npos;
        return EndGame(seatedRobot ? UserIds{} : UserIds{p1, p2}, {});
    }
    Log::Info("ServerLog {} | Winner: {}", CurrentGame.RoomId.Str(), CurrentGame.win_player.Str());
    EndGame({CurrentGame.win_player}, {OpponentOf(CurrentGame, CurrentGame.win_player)});
}

void fekrbekr_server::BroadcastToPlayers() {
    SendToEachPlayer({CurrentGame.player1, CurrentGame.player2},
                     [&](const std::string& player) { return PlayerView(CurrentGame, player); });
    // Spectators have always been sent each state twice, once with the room's members and once as spectators.
    for (int copy = 0; copy < 2; ++copy) SendToSpectators([&] { return codebreaker::SpectatorView(CurrentGame); });
}

}  // namespace pelmix::codebreaker
