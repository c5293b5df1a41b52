// A game in turns, made of its rules: the kit starts it, waits on the player to move, plays for robots and idlers
// through the same `Apply` as for people, sends the views and ends it.
#pragma once

#include <algorithm>
#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "games/kit/server/game_base.h"
#include "games/kit/server/turn_clock.h"
#include "protocol/game_types.h"

namespace pelmix {

// What a move came to.
struct MoveOutcome {
    enum class Kind {
        Dropped,    // Not a move of this game, or not the sender's to make: nothing changes and nobody is told.
        Refused,    // Nothing changes but the sender's own view, which he alone is sent again; his time runs on.
        Moved,      // The game goes on.
        Over,       // The game has a result; none for a draw.
        Cancelled,  // The game ends without a result.
    };
    Kind What = Kind::Dropped;
    UserIds Winners;
    UserIds Losers;

    static MoveOutcome Dropped() { return {}; }
    static MoveOutcome Refused() { return {.What = Kind::Refused}; }
    static MoveOutcome Moved() { return {.What = Kind::Moved}; }
    static MoveOutcome Over(UserIds winners = {}, UserIds losers = {}) {
        return {.What = Kind::Over, .Winners = std::move(winners), .Losers = std::move(losers)};
    }
    static MoveOutcome Cancelled() { return {.What = Kind::Cancelled}; }
};

// Who a view is for: a player of the game, a spectator, or the record of the whole state for a crash report.
struct Viewer {
    enum class Kind { Player, Spectator, Record };
    Kind What = Kind::Spectator;
    std::string UserId;  // A player's.

    static Viewer Player(std::string userId) { return {.What = Kind::Player, .UserId = std::move(userId)}; }
    static Viewer Spectator() { return {}; }
    static Viewer Record() { return {.What = Kind::Record}; }
};

// Who makes a move: a person, or the kit on behalf of a robot or an idler with the rules' own choice, which the rules
// may take without the checks that a person's move passes.
struct Mover {
    std::string Id;
    bool OnBehalf = false;
};

// What the rules are handed to set up a game.
struct TurnStart {
    const UserIds& Players;  // Those who are not watching, in seat order.
    const RoomRoster& Room;
    Random& Chance;
};

// The rules of a turn game, as static members of one type:
//   `State`, all that the game holds, and `Move`, the record that its route hands over;
//   `TurnTime`, the time of a person's turn;
//   `Start(TurnStart)`, the state at the start, or nothing to cancel the game;
//   `ToMove(state)`, the player whom the game waits on, or nobody;
//   `Apply(state, mover, move)`, whether the `Mover` may make `move` now and what it does, with `chance` as a fourth
//   argument where the rules draw lots;
//   `IdleMove(state, chance)`, the move made for a person whose time runs out, if any;
//   `RobotDelay(state)`, how long a robot to move thinks, or nothing when he waits his turn's time like a person and
//   is then moved for as an idler; `RobotMove(state, chance)`, his choice;
//   `View(state)`, when every viewer is shown the same, or `View(state, viewer)`.
// Optional:
//   `OnTurn(state)`, called as each turn starts, before its views are sent;
//   `RefusalView(state, player)`, what a refused mover is sent in place of his view;
//   `OnExit(state, player)`, what a player's walking out comes to, in place of the game's end without a result;
//   `OneRequestCancels`, true where one player's request cancels the game without a vote;
//   `TurnLeft(state, left)`, a record of the time left of the turn for one who comes in during it, a spectator who
//   joins or a player who returns; nothing when there is none to tell;
//   `SpectatorCopies`, how many times spectators are sent each state, where that is not once.
template <class Rules>
concept TurnRules = requires(typename Rules::State& state, const typename Rules::State& seen,
                             const typename Rules::Move& move, const TurnStart& start, Random& chance) {
    { Rules::TurnTime } -> std::convertible_to<Duration>;
    { Rules::Start(start) } -> std::same_as<std::optional<typename Rules::State>>;
    { Rules::ToMove(seen) } -> std::convertible_to<std::string>;
    requires requires {
        { Rules::Apply(state, Mover(), move) } -> std::same_as<MoveOutcome>;
    } || requires {
        { Rules::Apply(state, Mover(), move, chance) } -> std::same_as<MoveOutcome>;
    };
    { Rules::IdleMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    { Rules::RobotDelay(seen) } -> std::same_as<std::optional<Duration>>;
    { Rules::RobotMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <TurnRules Rules>
class TurnGame final : public GameBase {
public:
    using State = typename Rules::State;
    using Move = typename Rules::Move;

    // Moves from those who are not players of the game are dropped before the rules see them.
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override {
        const Move* move = data.As<Move>();
        if (!move || HasEnded() || !IsPlayer(senderID)) return;
        const SessionUser* sender = Host().Room().GetUserById(senderID);
        if (!sender || sender->IsSpectator) return;
        Play({senderID}, *move);
    }

    // A player of the game walking out ends it without a result, unless the rules say otherwise.
    void OnPlayerExited(const std::string& playerID) override {
        if (HasEnded() || !IsPlayer(playerID)) return;
        if constexpr (requires { Rules::OnExit(_state, playerID); }) {
            Conclude(Rules::OnExit(_state, playerID));
        } else {
            Cancel();
        }
    }

    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override {
        if (HasEnded()) return;
        if constexpr (requires { requires Rules::OneRequestCancels; }) {
            Cancel();
        } else if (Host().ToggleCancelVote(msg)) {
            Cancel();
        }
    }

    void OnSpectatorJoined(const std::string& spectatorID) override { SendTurnLeft(spectatorID); }
    void OnReturned(const std::string& userID) override { SendTurnLeft(userID); }

    AnyRecord GetCurrentGameData() override { return ViewOf(Viewer::Record()); }

    const State& Truth() const { return _state; }
    State& Truth() { return _state; }

private:
    static constexpr bool SameForAll = requires(const State& state) { Rules::View(state); };
    static constexpr int SpectatorCopies = [] {
        if constexpr (requires { Rules::SpectatorCopies; }) return int(Rules::SpectatorCopies);
        return 1;
    }();

    void Start() override {
        const std::optional<UserIds> players = PlayersOrCancel(Host().Game().FewestPlayers, Host().Game().Seats);
        if (!players) return;
        _players = *players;
        std::optional<State> state = Rules::Start({*players, Host().Room(), Host().GetRandom()});
        if (!state) return Cancel();
        _state = std::move(*state);
        _clock.emplace(Timers(), "turn", Rules::TurnTime, Duration{});
        NextTurn();
    }

    AnyRecord SpectatorView() override { return ViewOf(Viewer::Spectator()); }

    void Play(const Mover& mover, const Move& move) {
        MoveOutcome outcome;
        if constexpr (requires { Rules::Apply(_state, mover, move, Host().GetRandom()); }) {
            outcome = Rules::Apply(_state, mover, move, Host().GetRandom());
        } else {
            outcome = Rules::Apply(_state, mover, move);
        }
        if (outcome.What == MoveOutcome::Kind::Refused && !mover.OnBehalf) {
            return SendToEachPlayer({mover.Id}, [&](const std::string& player) -> AnyRecord {
                if constexpr (requires { Rules::RefusalView(_state, player); }) {
                    return Rules::RefusalView(_state, player);
                } else {
                    return ViewOf(Viewer::Player(player));
                }
            });
        }
        Conclude(outcome);
    }

    void Conclude(const MoveOutcome& outcome) {
        switch (outcome.What) {
            case MoveOutcome::Kind::Dropped:
            case MoveOutcome::Kind::Refused: return;
            case MoveOutcome::Kind::Moved: _clock->Stop(); return NextTurn();
            case MoveOutcome::Kind::Over:
                _clock->Stop();
                SendViews();
                return EndGame(outcome.Winners, outcome.Losers);
            case MoveOutcome::Kind::Cancelled: _clock->Stop(); return Cancel();
        }
    }

    // A robot moves after his delay, a person by the end of his time at the latest.
    void NextTurn() {
        if constexpr (requires { Rules::OnTurn(_state); }) Rules::OnTurn(_state);
        const std::string player = Rules::ToMove(_state);
        _turnStarted = Host().GetClock().Now();
        if (!player.empty()) {
            const std::optional<Duration> thought = IsRobotId(player) ? Rules::RobotDelay(_state) : std::nullopt;
            _clock->Start(player, thought.value_or(Rules::TurnTime),
                          Action([this, player, robot = thought.has_value()] {
                              // A turn that has passed, or a game that has ended, leaves a late timer nothing to do.
                              if (HasEnded() || Rules::ToMove(_state) != player) return;
                              const std::optional<Move> move = robot ? Rules::RobotMove(_state, Host().GetRandom())
                                                                     : Rules::IdleMove(_state, Host().GetRandom());
                              if (move) Play({player, /*OnBehalf=*/true}, *move);
                          }));
        }
        SendViews();
    }

    void SendViews() {
        if constexpr (SameForAll) {
            const UserIds people = Host().Members();
            if (!people.empty()) Host().Send(Rules::View(_state), people);
        } else {
            SendToEachPlayer(_players, [&](const std::string& player) { return ViewOf(Viewer::Player(player)); });
            for (int copy = 0; copy < SpectatorCopies; ++copy)
                SendToSpectators([&] { return ViewOf(Viewer::Spectator()); });
        }
    }

    // Every viewer's clock counts a person's whole turn from the state that began it.
    void SendTurnLeft(const std::string& userId) {
        if constexpr (requires { Rules::TurnLeft(_state, Duration{}); }) {
            if (HasEnded() || IsRobotId(userId)) return;
            const Duration left = std::max(Duration(), Rules::TurnTime - (Host().GetClock().Now() - _turnStarted));
            if (const auto notice = Rules::TurnLeft(_state, left)) Host().Send(*notice, {userId}, /*keep=*/false);
        }
    }

    AnyRecord ViewOf(const Viewer& viewer) const {
        if constexpr (SameForAll) {
            return Rules::View(_state);
        } else {
            return Rules::View(_state, viewer);
        }
    }

    bool IsPlayer(const std::string& userId) const { return std::ranges::find(_players, userId) != _players.end(); }

    State _state{};
    UserIds _players;
    std::optional<TurnClock> _clock;
    Duration _turnStarted{};
};

}  // namespace pelmix
