#include "games/board/checkers/server.h"

#include <algorithm>

#include "games/board/checkers/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::checkers {
namespace {

constexpr Duration MoveTime = 10s;
constexpr Duration RobotDelay = 3s;
constexpr char TurnTimer[] = "turn";
// The rules know no draw, and lone kings can chase each other for ever: after this many moves in a row that neither
// capture nor move a man, the game ends without a result.
constexpr int QuietMovesToCancel = 40;

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<CheckersServer>(Descriptor(), RegisterRecords,
                                           {RouteOfInner(&Net_CheckersMove::data, [](const CheckersMoveInfo& move) {
                                               return MoveAddress{move.RoomID, move.UserID};
                                           })});
}

void CheckersServer::Start() {
    const std::optional<UserIds> players = PlayersOrCancel(2, Host().Game().Seats);
    if (!players) return;
    CurrentGame = NewGame((*players)[0], (*players)[1], Host().Room().room.Roomid);
    StartTurn();
}

// The route has matched the move's player with the sender.
void CheckersServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const CheckersMoveInfo* move = data.As<CheckersMoveInfo>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || HasEnded() || move->RoomID != CurrentGame.RoomID) return;
    if (senderID != CurrentGame.Player1 && senderID != CurrentGame.Player2) return;
    if (senderID != CurrentGame.Nobat || !IsLegal(CurrentGame, *move)) {
        // The state again, to the sender alone; his turn and its timer go on.
        CurrentGame.NewTime = false;
        return SendToClients(senderID);
    }
    Apply(*move);
}

void CheckersServer::OnPlayerExited(const std::string& playerID) {
    if (HasEnded() || (playerID != CurrentGame.Player1 && playerID != CurrentGame.Player2)) return;
    Cancel();
}

void CheckersServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded() || !Host().ToggleCancelVote(msg)) return;
    Cancel();
}

void CheckersServer::Apply(const CheckersMoveInfo& move) {
    Timers().CancelTimer(TurnTimer);
    const auto& own = CurrentGame.Nobat == CurrentGame.Player1 ? CurrentGame.WhitePiece : CurrentGame.BlackPiece;
    const auto moved = std::ranges::find(own, move.MovedPieceID, &CheckersPiece::ID);
    const bool manMoved = moved != own.end() && moved->Type == Man;
    if (!ApplyMove(CurrentGame, move)) {
        _quietMoves = manMoved || CurrentGame.LastDestroyedCount > 0 ? 0 : _quietMoves + 1;
        if (_quietMoves < QuietMovesToCancel) return StartTurn();
        return Cancel();
    }
    SendToClients();
    const std::string& winner = CurrentGame.WinPlayer;
    const std::string& loser = winner == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1;
    EndGame({winner}, {loser});
}

// A robot moves after its delay, a person by the end of his time at the latest.
void CheckersServer::StartTurn() {
    CurrentGame.NewTime = true;
    SendToClients();
    const bool robot = IsRobotId(CurrentGame.Nobat);
    Timers().StartTimer(TurnTimer, robot ? RobotDelay : MoveTime, [this] {
        if (const std::optional<CheckersMoveInfo> move = AI(CurrentGame)) Apply(*move);
    });
}

void CheckersServer::SendToClients(const std::string& only) {
    const UserIds people = only.empty() ? Host().Members() : UserIds{only};
    if (!people.empty()) Host().Send(CurrentGame, people);
}

}  // namespace pelmix::checkers
