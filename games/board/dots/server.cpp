#include "games/board/dots/server.h"

#include <algorithm>

#include "games/kit/server/cancel_vote.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::dots {
namespace {

constexpr Duration TurnTime = std::chrono::seconds(TurnSeconds);
constexpr Duration TimedOutLineDelay = 500ms;
constexpr double RobotDelaySeconds = 1.5;  // The robot thinks between this and twice as long.
constexpr char BotTimer[] = "bot";
constexpr char TurnTimer[] = "turn";
// Robots that a player adds from the room screen: a game with one earns nobody credit.
constexpr char AddedRobot[] = "robot1x";

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .GameKey = GameKey,
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_DotGameMsg_Client>(
            [](const Net_DotGameMsg_Client& move) { return MoveAddress{move.roomId, move.UserID}; })},
        .Create = [] { return std::make_unique<DotServerCode>(); },
    };
}

void DotServerCode::OnStartGame(ActiveRoomSession& session) {
    Session = &session;
    _timers.emplace(session, "[DotServerCode] Timer error: ");
    const UserIds players = session.UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < size_t(MinPlayers) || players.size() > size_t(MaxPlayers)) {
        return session.EndGameWhithCancel();
    }
    currentGame = NewGame(players, GridSize(session.room.numdast), session.room.Roomid);
    SendGameDataToPlayers();
    StartTimers();
}

// The route has matched the move's player with the sender.
void DotServerCode::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_DotGameMsg_Client>();
    const SessionUser* sender = Session->GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || currentGame.endGame) return;
    if (move->sign == AskForState) return SendGameDataToPlayers(senderID);
    if (currentGame.nobat != senderID) return;
    UpdateDotGame(senderID, move->playerLine);
}

void DotServerCode::UpdateDotGame(const std::string& mover, const Array<int>& line) {
    if (line.size() < 2 || !ApplyLine(currentGame, mover, line[0], line[1])) return;
    if (IsOver(currentGame)) return EndDotGame();
    StartTimers();
    SendGameDataToPlayers();
}

void DotServerCode::StartTimers() {
    _timers->CancelAllTimers();
    const std::string holder = currentGame.nobat;
    if (IsRobotId(holder)) {
        const double seconds = RobotDelaySeconds * (1 + Session->GetRandom().NextDouble());
        StartBotTimer(holder, RobotLevel, std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
    }
    const int counter = currentGame.level;
    _timers->StartTimer(TurnTimer, TurnTime, [this, counter] { ExecuteWaitingTimeout(counter); });
}

void DotServerCode::StartBotTimer(const std::string& userId, int level, Duration delay) {
    _timers->StartTimer(BotTimer, delay, [this, userId, level] {
        if (currentGame.endGame || currentGame.nobat != userId) return;
        if (const std::optional<Line> line = ChooseLine(currentGame, level, Session->GetRandom())) {
            UpdateDotGame(userId, {(*line)[0], (*line)[1]});
        }
    });
}

void DotServerCode::ExecuteWaitingTimeout(int moveCounter) {
    if (currentGame.endGame || currentGame.level != moveCounter) return;
    const auto holder = std::ranges::find(currentGame.playersInfo, currentGame.nobat, &DotGamePlayerInfo::playerId);
    if (holder == currentGame.playersInfo.end() || holder->level != moveCounter) return;
    if (++holder->mistakes < MistakesToLose) {
        return StartBotTimer(holder->playerId, TimeOutLevel, TimedOutLineDelay);
    }
    // Out of the game: he stays listed with his mistakes, for his own table, until the next line drops him.
    if (IsOver(currentGame)) return EndDotGame();
    const int count = int(currentGame.playersInfo.size());
    int next = int(holder - currentGame.playersInfo.begin());
    do next = (next + 1) % count;
    while (currentGame.playersInfo[next].mistakes >= MistakesToLose);
    GiveTurnTo(next);
}

void DotServerCode::GiveTurnTo(int position) {
    DotGamePlayerInfo& player = currentGame.playersInfo[position];
    currentGame.nobat = player.playerId;
    player.level = ++currentGame.level;
    StartTimers();
    SendGameDataToPlayers();
}

void DotServerCode::OnPlayerExited(const std::string& playerID) {
    if (currentGame.endGame) return;
    const bool heldTurn = currentGame.nobat == playerID;
    std::erase_if(currentGame.playersInfo, [&](const DotGamePlayerInfo& p) { return p.playerId == playerID; });
    std::erase(currentGame.AllClients, playerID);
    const bool personLeft =
        std::ranges::any_of(currentGame.AllClients, [](const std::string& id) { return !IsRobotId(id); });
    if (!personLeft || currentGame.AllClients.size() < 2) {
        _timers->CancelAllTimers();
        currentGame.endGame = true;
        return Session->EndGameWhithCancel();
    }
    if (IsOver(currentGame)) return EndDotGame();
    if (heldTurn && !currentGame.playersInfo.empty()) return GiveTurnTo(0);
    SendGameDataToPlayers();
}

void DotServerCode::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (currentGame.endGame || !ToggleCancelVote(*Session, msg)) return;
    _timers->CancelAllTimers();
    currentGame.endGame = true;
    Session->EndGameWhithCancel();
}

void DotServerCode::DisposeGame() {
    if (_timers) _timers->CancelAllTimers();
}

void DotServerCode::EndDotGame() {
    _timers->CancelAllTimers();
    const std::optional<GameResult> result = Finish(currentGame);
    SendGameDataToPlayers();
    if (!result) return Session->EndGameWhithCancel();
    const bool addedRobot = std::ranges::any_of(
        currentGame.AllClients, [](const std::string& id) { return id.find(AddedRobot) != std::string::npos; });
    const int index = StaticProfileManager::GetGameIndex(GameKey);
    if (addedRobot) return Session->EndGame({}, {}, {}, index);
    Session->EndGame(result->Winners, result->Losers, {}, index);
}

void DotServerCode::SendGameDataToPlayers(const std::string& only) {
    UserIds recipients;
    if (!only.empty()) {
        recipients = {only};
    } else {
        for (const std::string& id : currentGame.AllClients) {
            if (!IsRobotId(id)) AddIfMissing(recipients, id);
        }
        for (const std::string& id : Session->GetSpectatorUserIds()) {
            if (!IsRobotId(id)) AddIfMissing(recipients, id);
        }
    }
    if (!recipients.empty()) Session->BroadcastGameData(currentGame, recipients);
}

}  // namespace pelmix::dots
