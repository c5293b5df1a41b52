#include "games/board/atallo/server.h"

#include "games/board/atallo/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::atallo {
namespace {

constexpr Duration TurnTime = 10s;
// A robot answers once the tables have shown the flips: a while, and a little more for each disc.
constexpr Duration RobotThought = 700ms;
constexpr Duration RobotThoughtPerFlip = 100ms;
constexpr char TurnTimer[] = "turn";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<Atallo_Server>(
        Descriptor(), RegisterRecords, {RouteOf<Net_AtalloMove>([](const Net_AtalloMove& carrier) {
            return MoveAddress{carrier.AtalloMoveData.Room_Id, carrier.AtalloMoveData.UserID};
        })});
}

void Atallo_Server::Start() {
    const std::optional<UserIds> players = PlayersOrCancel(2, Host().Game().Seats);
    if (!players) return;
    CurrentGame = NewGame((*players)[0], (*players)[1], Host().Room().room.Roomid);
    StartTurn();
    BroadcastGameState();
}

// Only the player to move may move, with the disc of his own seat.
void Atallo_Server::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const Net_AtalloMove* carrier = data.As<Net_AtalloMove>();
    if (!carrier || CurrentGame.game_is_ended || senderID != CurrentGame.Nobat) return;
    const move& m = carrier->AtalloMoveData;
    if (m.Room_Id != CurrentGame.Room_Id) return;
    if (m.state == int(MoveKind::Pass)) return After(have_not_move(CurrentGame));
    const Owner own = DiscOf(CurrentGame, senderID);
    if (m.state != int(MoveKind::Place) || m.Team != (own == WhiteDisc ? White : Black)) return;
    After(Take_information(CurrentGame, m.bound, m.index));
}

void Atallo_Server::OnPlayerExited(const std::string& playerID) {
    if (CurrentGame.game_is_ended || DiscOf(CurrentGame, playerID) == Nobody) return;
    CurrentGame.game_is_ended = true;
    Cancel();
}

void Atallo_Server::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (CurrentGame.game_is_ended || !Host().ToggleCancelVote(msg)) return;
    CurrentGame.game_is_ended = true;
    Cancel();
}

void Atallo_Server::After(Result result) {
    if (result == Result::Refused) return;
    Timers().CancelAllTimers();
    if (result == Result::Played) {
        StartTurn();
        return BroadcastGameState();
    }
    BroadcastGameState();
    UserIds winners, losers;
    if (!CurrentGame.win_player.empty()) {
        winners = {CurrentGame.win_player};
        losers = {CurrentGame.win_player == CurrentGame.Player1 ? CurrentGame.Player2 : CurrentGame.Player1};
    }
    EndGame(winners, losers);
}

// A robot answers a placement with its best house; at the game's start and after a pass it waits like anybody,
// and at the end of the time the server plays a random house, or the pass, for whoever is to move.
void Atallo_Server::StartTurn() {
    const std::string player = CurrentGame.Nobat;
    if (IsRobotId(player) && CurrentGame.moved) {
        const Duration thought = RobotThought + RobotThoughtPerFlip * int(CurrentGame.changed.size());
        return Timers().StartTimer(TurnTimer, thought, [this, player] { PlayFor(player, true); });
    }
    Timers().StartTimer(TurnTimer, TurnTime, [this, player] { PlayFor(player, false); });
}

void Atallo_Server::PlayFor(const std::string& player, bool greedy) {
    if (CurrentGame.Nobat != player || CurrentGame.game_is_ended) return;
    const std::optional<Places> house =
        greedy ? GreedyHouse(CurrentGame, DiscOf(CurrentGame, player)) : RandomHouse(CurrentGame, Host().GetRandom());
    After(house ? Take_information(CurrentGame, house->bound, house->index) : have_not_move(CurrentGame));
}

void Atallo_Server::BroadcastGameState() {
    SendToEachPlayer(CurrentGame.AllClients, [&](const std::string&) { return ViewOf(CurrentGame, false); });
    SendToSpectators([&] { return ViewOf(CurrentGame, true); });
}

}  // namespace pelmix::atallo
