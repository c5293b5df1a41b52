#include "games/board/chess/server.h"

#include "games/kit/server/cancel_vote.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"

namespace pelmix::chess {
namespace {

constexpr Duration ClockStep = 1s;
constexpr char ClockTimer[] = "clock";

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .GameKey = GameKey,
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOfInner(&Net_ChessMove::ChessMove,
                               [](const ChessMove& move) { return MoveAddress{move.RoomID, move.UserID}; })},
        .Create = [] { return std::make_unique<ChessServer>(); },
    };
}

void ChessServer::OnStartGame(ActiveRoomSession& session) {
    Session = &session;
    _timers.emplace(session, "[ChessServer] Timer error: ");
    const std::string white = session.GetUserIdInSeat(0);
    const std::string black = session.GetUserIdInSeat(1);
    if (white.empty() || black.empty()) return session.EndGameWhithCancel();

    const int minutes = session.room.numdast;
    Log::Info("MakeGame(chess) {}", minutes);
    CurrentGame = NewGame(white, black, session.room.Roomid, minutes, session.room.Number);
    if (session.room.boolian) SetupRandomBackRow(CurrentGame, session.GetRandom());
    CurrentGame.Start = true;
    SendState();
    CurrentGame.Start = false;
    _timers->StartTimer(ClockTimer, ClockStep, [this] { Tick(); });
}

// The route has matched the move's player with the sender; he still has to be one of the two, and to move.
void ChessServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const ChessMove* move = data.As<ChessMove>();
    if (!move || !IsPlayer(senderID) || CurrentGame.End || move->RoomID != CurrentGame.RoomID) return;
    const Outcome outcome = senderID == CurrentGame.Nobat ? ApplyMove(CurrentGame, *move) : Outcome::Refused;
    switch (outcome) {
        case Outcome::Refused:
            // Only the sender hears of it, so that nobody can upset the other player's selection.
            CurrentGame.MovedPieceName = CurrentGame.DestroyedPieceName = CurrentGame.Upgrade = "";
            return SendState(senderID);
        case Outcome::Moved: return SendState();
        case Outcome::Mate: return EndWith("Meat");
        case Outcome::Draw: return EndWith("Pat");
    }
}

void ChessServer::OnPlayerExited(const std::string& playerID) {
    if (!IsPlayer(playerID) || CurrentGame.End) return;
    _timers->CancelAllTimers();
    CurrentGame.MovedPieceName = CurrentGame.DestroyedPieceName = CurrentGame.Upgrade = "";
    CurrentGame.End = true;
    SendState();
    Session->EndGameWhithCancel();
}

void ChessServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (ToggleCancelVote(*Session, msg)) Session->EndGameWhithCancel();
}

void ChessServer::DisposeGame() {
    if (_timers) _timers->CancelAllTimers();
}

// Each second is charged whole to whoever is to move at that moment.
void ChessServer::Tick() {
    if (CurrentGame.End) return;
    float& clock = CurrentGame.Nobat == CurrentGame.Player1 ? CurrentGame.Player1Time : CurrentGame.Player2Time;
    clock -= 1;
    if (clock <= 0) {
        clock = 0;
        CurrentGame.MovedPieceName = CurrentGame.DestroyedPieceName = CurrentGame.Upgrade = "";
        CurrentGame.WinPlayer = CurrentGame.Nobat == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1;
        CurrentGame.End = true;
        return EndWith("Time");
    }
    _timers->StartTimer(ClockTimer, ClockStep, [this] { Tick(); });
}

void ChessServer::EndWith(std::string_view reason) {
    Log::Info("[ChessServer] {} in room {}", reason, CurrentGame.RoomID.Str());
    _timers->CancelAllTimers();
    UserIds winners, losers;
    if (reason != "Pat") {
        winners = {CurrentGame.WinPlayer};
        losers = {CurrentGame.WinPlayer == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1};
    }
    SendState();
    Session->EndGame(winners, losers, {}, StaticProfileManager::GetGameIndex(GameKey));
}

void ChessServer::SendState(const std::string& only) {
    const UserIds people = only.empty() ? Session->GetNonRobotUserIds() : UserIds{only};
    if (!people.empty()) Session->BroadcastGameData(CurrentGame, people);
}

bool ChessServer::IsPlayer(std::string_view userId) const {
    return !userId.empty() && (userId == CurrentGame.Player1 || userId == CurrentGame.Player2);
}

}  // namespace pelmix::chess
