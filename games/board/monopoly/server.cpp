/*
 * Runs monopoly's rules inside the kit's turn loop. A move, a timer step and an exit each build a
 * short-lived KitTable and MonopolyPlay around the match, let the play act, and hand back the
 * outcome gathered meanwhile. Records go out to the live table while the play acts; the next wait
 * or the game's end travels in the outcome. Between calls the match lives in State, together with
 * the Step that is due next.
 */
#include "games/board/monopoly/server.h"

#include <utility>

#include "games/board/monopoly/descriptor.h"
#include "games/board/monopoly/texts.h"
#include "games/kit/server/server_entry.h"
#include "games/kit/server/table_play.h"

namespace pelmix::monopoly {
namespace {

using State = MonopolyTurns::State;

// One key serves for every wait: After sets it, CallOff drops it and Opening starts with it, so
// Advance has no need to look at the key it gets.
constexpr char StepTimer[] = "step";

// The kit's table under one play: what it tells goes to the live table, its step and its end to the outcome.
class KitTable final : public PlayTable {
public:
    explicit KitTable(LiveTable& table) : _table(table) {}

    void Tell(const std::string& player, const ServerActionDataMonopoly& data) override {
        _play.Told();
        _table.Tell(player, Net_MonopolyData{.serverActionData = data});
    }
    // The record is built only when the live table calls the lambda. The lambda holds data by
    // reference, so it is good only until this call returns.
    void TellSpectators(const std::function<ServerActionDataMonopoly()>& data) override {
        _play.Told();
        _table.TellSpectators([&] { return AnyRecord(Net_MonopolyData{.serverActionData = data()}); });
    }
    void TimedOut(const std::string& player, const std::string& text) override { _table.TimedOut(player, text); }
    void After(Duration wait) override { _play.After(wait, StepTimer); }
    void CallOff() override { _play.CallOff(StepTimer); }
    void End(UserIds winners, UserIds losers) override {
        _play.End(MoveOutcome::Over(std::move(winners), std::move(losers)).WithoutViews());
    }
    void Cancel() override { _play.End(MoveOutcome::Cancelled()); }
    bool HasEnded() const override { return _play.HasEnded(); }

    MoveOutcome Outcome() && { return std::move(_play).Outcome(); }

private:
    LiveTable& _table;
    TablePlay _play;
};

// state.Table is dereferenced here and Start leaves it null, so it must be set before a move, step
// or exit comes in. The outcome is taken last, once act has told, timed or ended what it wants.
template <class Act>
MoveOutcome PlayOut(State& state, Random& chance, Act act) {
    KitTable table(*state.Table);
    MonopolyPlay play(state, chance, table);
    act(play);
    return std::move(table).Outcome();
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<MonopolyServer>(
        Descriptor(), RegisterRecords,
        {RouteBy(&Net_MonopolyData::clientActionData, &ClientActionDataMonopoly::RoomId,
                 &ClientActionDataMonopoly::ClientId)});
}

std::optional<State> MonopolyTurns::Start(const TurnStart& start) {
    const Settings settings = Settings::Of(start.Room.room);
    std::vector<std::pair<std::string, std::string>> players;
    for (const std::string& id : start.Players) {
        const SessionUser* user = start.Room.GetUserById(id);
        // A player the room does not know goes by his id.
        players.emplace_back(id, user ? std::string(user->Profile.Name) : id);
    }
    return State{
        NewMatch(start.Room.room.Roomid, settings.StartBalance, settings.TargetNetWorth, settings.Rounds, players)};
}

MoveOutcome MonopolyTurns::Opening(State& state) {
    state.Step = Next::NextTurn;
    return MoveOutcome::Noted().Then(StepTimer, serving::OpeningWait);
}

MoveOutcome MonopolyTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Client* client = state.Board.Find(mover.Id);
    // The sender must be on the board and the record must name him as well; a move that carries
    // another player's id is dropped before the play sees it.
    if (!client || move.clientActionData.ClientId != mover.Id) return MoveOutcome::Dropped();
    return PlayOut(state, chance,
                   [&](MonopolyPlay& play) { play.Act(move.clientActionData, *client, mover.OnBehalf); });
}

MoveOutcome MonopolyTurns::Advance(State& state, const std::string&, Random& chance) {
    return PlayOut(state, chance, [](MonopolyPlay& play) { play.TakeStep(); });
}

MoveOutcome MonopolyTurns::OnExit(State& state, const std::string& player, Random& chance) {
    return PlayOut(state, chance, [&](MonopolyPlay& play) { play.Exit(player); });
}

UserIds MonopolyTurns::Voters(const State& state) {
    UserIds voters;
    for (const Client& client : state.Board.clients) {
        if (client.InPlay()) voters.push_back(client.Id);
    }
    return voters;
}

AnyRecord MonopolyTurns::View(const State& state, const Viewer& viewer) {
    const Game& game = state.Board;
    if (game.clients.empty()) return {};
    // One who comes back is shown the board as it stands, if he is still on it.
    const bool own = viewer.What == Viewer::Kind::Player || viewer.What == Viewer::Kind::Returning;
    // A player without a client on the board gets the current player's view, as a spectator does;
    // only one who returns gets an empty record instead.
    const Client* client = own ? game.Find(viewer.UserId) : nullptr;
    if (viewer.What == Viewer::Kind::Returning && !client) return {};
    return MonopolyLook(state).FullState(client ? *client : game.Current());
}

}  // namespace pelmix::monopoly
