#include "games/board/dots/server.h"

#include <algorithm>

#include "games/board/dots/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::dots {
namespace {

constexpr Duration TurnTime = std::chrono::seconds(TurnSeconds);
constexpr Duration TimedOutLineDelay = 500ms;
constexpr double RobotDelaySeconds = 1.5;  // The robot thinks between this and twice as long.
constexpr char BotTimer[] = "bot";
constexpr char TurnTimer[] = "turn";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DotsServer>(Descriptor(), RegisterRecords,
                                       {RouteOf<Net_DotGameMsg_Client>([](const Net_DotGameMsg_Client& move) {
                                           return MoveAddress{move.roomId, move.UserID};
                                       })});
}

void DotsServer::Start() {
    const std::optional<UserIds> players = PlayersOrCancel(MinPlayers, MaxPlayers);
    if (!players) return;
    currentGame = NewGame(*players, Settings::Of(Host().Room().room).Squares, Host().Room().room.Roomid);
    SendGameDataToPlayers();
    StartTimers();
}

// The route has matched the move's player with the sender.
void DotsServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_DotGameMsg_Client>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || currentGame.endGame) return;
    if (move->sign == AskForState) return SendGameDataToPlayers(senderID);
    if (currentGame.nobat != senderID) return;
    UpdateDotGame(senderID, move->playerLine);
}

void DotsServer::UpdateDotGame(const std::string& mover, const Array<int>& line) {
    if (line.size() < 2 || !ApplyLine(currentGame, mover, line[0], line[1])) return;
    if (CheckEndGame(currentGame)) return EndDotGame();
    StartTimers();
    SendGameDataToPlayers();
}

void DotsServer::StartTimers() {
    Timers().CancelAllTimers();
    const std::string holder = currentGame.nobat;
    if (IsRobotId(holder)) {
        const double seconds = RobotDelaySeconds * (1 + Host().GetRandom().NextDouble());
        StartBotTimer(holder, RobotLevel, std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds)));
    }
    const int counter = currentGame.level;
    Timers().StartTimer(TurnTimer, TurnTime, [this, counter] { ExecuteWaitingTimeout(counter); });
}

void DotsServer::StartBotTimer(const std::string& userId, int level, Duration delay) {
    Timers().StartTimer(BotTimer, delay, [this, userId, level] {
        if (currentGame.endGame || currentGame.nobat != userId) return;
        if (const std::optional<Line> line = ArtificialIntelligence(currentGame, level, Host().GetRandom())) {
            UpdateDotGame(userId, {(*line)[0], (*line)[1]});
        }
    });
}

void DotsServer::ExecuteWaitingTimeout(int moveCounter) {
    if (currentGame.endGame || currentGame.level != moveCounter) return;
    const auto holder = std::ranges::find(currentGame.playersInfo, currentGame.nobat, &DotGamePlayerInfo::playerId);
    if (holder == currentGame.playersInfo.end() || holder->level != moveCounter) return;
    if (++holder->mistakes < MistakesToLose) {
        return StartBotTimer(holder->playerId, TimeOutLevel, TimedOutLineDelay);
    }
    // Out of the game: he stays listed with his mistakes, for his own table, until the next line drops him.
    if (CheckEndGame(currentGame)) return EndDotGame();
    const int count = int(currentGame.playersInfo.size());
    int next = int(holder - currentGame.playersInfo.begin());
    do next = (next + 1) % count;
    while (currentGame.playersInfo[next].mistakes >= MistakesToLose);
    GiveTurnTo(next);
}

void DotsServer::GiveTurnTo(int position) {
    DotGamePlayerInfo& player = currentGame.playersInfo[position];
    currentGame.nobat = player.playerId;
    player.level = ++currentGame.level;
    StartTimers();
    SendGameDataToPlayers();
}

void DotsServer::OnPlayerExited(const std::string& playerID) {
    if (currentGame.endGame) return;
    const bool heldTurn = currentGame.nobat == playerID;
    std::erase_if(currentGame.playersInfo, [&](const DotGamePlayerInfo& p) { return p.playerId == playerID; });
    std::erase(currentGame.AllClients, playerID);
    const bool personLeft =
        std::ranges::any_of(currentGame.AllClients, [](const std::string& id) { return !IsRobotId(id); });
    if (!personLeft || currentGame.AllClients.size() < 2) {
        currentGame.endGame = true;
        return Cancel();
    }
    if (CheckEndGame(currentGame)) return EndDotGame();
    if (heldTurn && !currentGame.playersInfo.empty()) return GiveTurnTo(0);
    SendGameDataToPlayers();
}

void DotsServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (currentGame.endGame || !Host().ToggleCancelVote(msg)) return;
    currentGame.endGame = true;
    Cancel();
}

void DotsServer::EndDotGame() {
    Timers().CancelAllTimers();
    const std::optional<GameResult> result = Finish(currentGame);
    SendGameDataToPlayers();
    if (!result) return Cancel();
    EndGame(result->Winners, result->Losers);
}

void DotsServer::SendGameDataToPlayers(const std::string& only) {
    UserIds recipients;
    if (!only.empty()) {
        recipients = {only};
    } else {
        for (const std::string& id : currentGame.AllClients) {
            if (!IsRobotId(id)) AddIfMissing(recipients, id);
        }
        for (const std::string& id : Host().Spectators()) {
            if (!IsRobotId(id)) AddIfMissing(recipients, id);
        }
    }
    if (!recipients.empty()) Host().Send(currentGame, recipients);
}

}  // namespace pelmix::dots
