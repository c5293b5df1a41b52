#include "games/casual/dedevov/server.h"

#include <algorithm>

#include "games/casual/dedevov/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::dedevov {
namespace {

constexpr Duration StartDelay = 1s;
constexpr Duration RobotDelay = 1s;
constexpr char CallTimer[] = "call";
constexpr char RobotTimer[] = "robots";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DedevovServer>(Descriptor(), RegisterRecords,
                                          {RouteOf<Net_DebarnaMove>([](const Net_DebarnaMove& move) {
                                              return MoveAddress{move.Data.RoomID, move.Data.UserId};
                                          })});
}

void DedevovServer::Start() {
    const UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < 2) return Cancel();
    CurrentGame =
        NewGame(players, Host().Room().room.Roomid, Settings::Of(Host().Room().room).Speed, Host().GetRandom());
    SendToClients();
    Timers().StartTimer(CallTimer, StartDelay, [this] { CallNext(); });
}

// Each call is followed by the robots' markings and, an interval later, by the next call; one interval after the
// last call a game that nobody has won ends without a result.
void DedevovServer::CallNext() {
    if (HasEnded()) return;
    const Duration interval = std::chrono::seconds(CurrentGame.Speed);
    if (AllCalled(CurrentGame)) {
        Stop();
        return Cancel();
    }
    CallNumber(CurrentGame, Host().GetRandom());
    CurrentGame.NewPiece = true;
    SendToClients();
    CurrentGame.NewPiece = false;
    Timers().StartTimer(RobotTimer, RobotDelay, [this] { ProcessRobotMoves(); });
    Timers().StartTimer(CallTimer, interval, [this] { CallNext(); });
}

void DedevovServer::ProcessRobotMoves() {
    if (HasEnded()) return;
    for (const std::string& player : CurrentGame.Players) {
        if (!IsRobotId(player)) continue;
        const Paper* paper = PaperOf(CurrentGame, player);
        if (!paper) continue;
        const std::optional<int> house = HouseOfLastCall(CurrentGame, *paper);
        if (!house) continue;
        const DedevovMove move{player, CurrentGame.RoomID, CurrentGame.PieceNumber, *house};
        if (ReciveFromClient(move, /*fromRobot=*/true)) return;
    }
}

// The route has matched the move's player with the sender.
void DedevovServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_DebarnaMove>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (HasEnded() || !move || !sender || sender->IsSpectator || move->Data.UserId != senderID) return;
    ReciveFromClient(move->Data, /*fromRobot=*/false);
}

bool DedevovServer::ReciveFromClient(const DedevovMove& info, bool fromRobot) {
    if (HasEnded() || info.RoomID != CurrentGame.RoomID || !CurrentGame.WinPlayer.IsNull()) return false;
    if (!Mark(CurrentGame, info)) {
        // A refused marking changes nothing; only its sender is brought back to the state.
        if (!fromRobot) SendTo(info.UserId);
        return false;
    }
    const Paper* paper = PaperOf(CurrentGame, info.UserId);
    if (paper && CheckWin(*paper)) {
        EndDedevov(info.UserId);
        return true;
    }
    // A robot's marking shows in the next call.
    if (!fromRobot) SendToClients();
    return false;
}

void DedevovServer::EndDedevov(const std::string& winner) {
    Stop();
    CurrentGame.WinPlayer = winner;
    SendToClients();
    UserIds losers;
    for (const std::string& player : CurrentGame.Players) {
        if (player != winner) losers.push_back(player);
    }
    EndGame({winner}, losers);
}

void DedevovServer::Stop() {
    Timers().CancelAllTimers();
}

// Robots play on after an exit: the game ends only when one in play or none is left.
void DedevovServer::OnPlayerExited(const std::string& playerID) {
    if (HasEnded() || std::ranges::count(CurrentGame.Players, playerID) == 0) return;
    const UserIds inPlay =
        Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator && !user.HasExitedGame; });
    if (inPlay.size() > 1) return SendToClients();
    Stop();
    Cancel();
}

void DedevovServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded() || !Host().ToggleCancelVote(msg)) return;
    Stop();
    Cancel();
}

AnyRecord DedevovServer::SpectatorView() {
    if (CurrentGame.Papers.empty()) return {};
    return ViewWithMain(CurrentGame.Papers.front());
}

DedevovGame DedevovServer::ViewWithMain(const Paper& main) const {
    DedevovGame view = CurrentGame;
    view.Main = main;
    return view;
}

void DedevovServer::SendToClients() {
    SendToEachPlayer(CurrentGame.Players, [this](const std::string& player) {
        const Paper* own = PaperOf(CurrentGame, player);
        return ViewWithMain(own ? *own : Paper{});
    });
    if (!CurrentGame.Papers.empty()) SendToSpectators([this] { return ViewWithMain(CurrentGame.Papers.front()); });
}

void DedevovServer::SendTo(const std::string& userId) {
    const Paper* own = PaperOf(CurrentGame, userId);
    if (own) Host().Send(ViewWithMain(*own), {userId});
}

}  // namespace pelmix::dedevov
