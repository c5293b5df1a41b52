#include "games/board/checkers/server.h"

#include <algorithm>

#include "games/kit/server/cancel_vote.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"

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
    return {
        .GameKey = GameKey,
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOfInner(&Net_CheckersMove::data,
                               [](const CheckersMoveInfo& move) { return MoveAddress{move.RoomID, move.UserID}; })},
        .Create = [] { return std::make_unique<CheckersServer>(); },
    };
}

void CheckersServer::OnStartGame(ActiveRoomSession& session) {
    Session = &session;
    _timers.emplace(session, "[CheckersServer Error] ");
    const UserIds players = session.UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < 2) return session.EndGameWhithCancel();
    CurrentGame = NewGame(players[0], players[1], session.room.Roomid);
    StartTurn();
}

// The route has matched the move's player with the sender.
void CheckersServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const CheckersMoveInfo* move = data.As<CheckersMoveInfo>();
    const SessionUser* sender = Session->GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || _ended || move->RoomID != CurrentGame.RoomID) return;
    if (senderID != CurrentGame.Player1 && senderID != CurrentGame.Player2) return;
    if (senderID != CurrentGame.Nobat || !IsLegal(CurrentGame, *move)) {
        // The state again, to the sender alone; his turn and its timer go on.
        CurrentGame.NewTime = false;
        return SendToClients(senderID);
    }
    Apply(*move);
}

void CheckersServer::OnPlayerExited(const std::string& playerID) {
    if (_ended || (playerID != CurrentGame.Player1 && playerID != CurrentGame.Player2)) return;
    _ended = true;
    _timers->CancelAllTimers();
    Session->EndGameWhithCancel();
}

void CheckersServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (_ended || !ToggleCancelVote(*Session, msg)) return;
    _ended = true;
    _timers->CancelAllTimers();
    Session->EndGameWhithCancel();
}

void CheckersServer::DisposeGame() {
    if (_timers) _timers->CancelAllTimers();
}

void CheckersServer::Apply(const CheckersMoveInfo& move) {
    _timers->CancelTimer(TurnTimer);
    const auto& own = CurrentGame.Nobat == CurrentGame.Player1 ? CurrentGame.WhitePiece : CurrentGame.BlackPiece;
    const auto moved = std::ranges::find(own, move.MovedPieceID, &CheckersPiece::ID);
    const bool manMoved = moved != own.end() && moved->Type == Man;
    if (!ApplyMove(CurrentGame, move)) {
        _quietMoves = manMoved || CurrentGame.LastDestroyedCount > 0 ? 0 : _quietMoves + 1;
        if (_quietMoves < QuietMovesToCancel) return StartTurn();
        _ended = true;
        return Session->EndGameWhithCancel();
    }
    _ended = true;
    SendToClients();
    const std::string& winner = CurrentGame.WinPlayer;
    const std::string& loser = winner == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1;
    Session->EndGame({winner}, {loser}, {}, StaticProfileManager::GetGameIndex(GameKey));
}

// A robot moves after its delay, a person by the end of his time at the latest.
void CheckersServer::StartTurn() {
    CurrentGame.NewTime = true;
    SendToClients();
    const bool robot = IsRobotId(CurrentGame.Nobat);
    _timers->StartTimer(TurnTimer, robot ? RobotDelay : MoveTime, [this] {
        if (const std::optional<CheckersMoveInfo> move = AutomaticMove(CurrentGame)) Apply(*move);
    });
}

void CheckersServer::SendToClients(const std::string& only) {
    const UserIds people = only.empty() ? Session->GetNonRobotUserIds() : UserIds{only};
    if (!people.empty()) Session->BroadcastGameData(CurrentGame, people);
}

}  // namespace pelmix::checkers
