#include "games/board/chess/server.h"

#include "games/board/chess/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"

namespace pelmix::chess {
namespace {

constexpr Duration ClockStep = 1s;
constexpr char ClockTimer[] = "clock";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<ChessServer>(Descriptor(), RegisterRecords,
                                        {RouteOfInner(&Net_ChessMove::ChessMove, [](const ChessMove& move) {
                                            return MoveAddress{move.RoomID, move.UserID};
                                        })});
}

void ChessServer::Start() {
    const std::string white = Host().Room().GetUserIdInSeat(0);
    const std::string black = Host().Room().GetUserIdInSeat(1);
    if (white.empty() || black.empty()) return Cancel();

    const Settings settings = Settings::Of(Host().Room().room);
    Log::Info("MakeGame(chess) {}", settings.Minutes);
    CurrentGame = NewGame(white, black, Host().Room().room.Roomid, settings.Minutes, settings.IncrementSeconds);
    if (settings.RandomBackRow) SetupRandomBackRow(CurrentGame, Host().GetRandom());
    CurrentGame.Start = true;
    SendState();
    CurrentGame.Start = false;
    Timers().StartTimer(ClockTimer, ClockStep, [this] { Tick(); });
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
    Timers().CancelAllTimers();
    CurrentGame.MovedPieceName = CurrentGame.DestroyedPieceName = CurrentGame.Upgrade = "";
    CurrentGame.End = true;
    SendState();
    Cancel();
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
    Timers().StartTimer(ClockTimer, ClockStep, [this] { Tick(); });
}

void ChessServer::EndWith(std::string_view reason) {
    Log::Info("[ChessServer] {} in room {}", reason, CurrentGame.RoomID.Str());
    Timers().CancelAllTimers();
    UserIds winners, losers;
    if (reason != "Pat") {
        winners = {CurrentGame.WinPlayer};
        losers = {CurrentGame.WinPlayer == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1};
    }
    SendState();
    EndGame(winners, losers);
}

void ChessServer::SendState(const std::string& only) {
    const UserIds people = only.empty() ? Host().Members() : UserIds{only};
    if (!people.empty()) Host().Send(CurrentGame, people);
}

bool ChessServer::IsPlayer(std::string_view userId) const {
    return !userId.empty() && (userId == CurrentGame.Player1 || userId == CurrentGame.Player2);
}

}  // namespace pelmix::chess
