// A game in turns, made of its rules: the kit starts it, waits on the player to move, or on several at once, plays
// for robots and idlers through the same `Apply` as for people, sends the views and ends it.
#pragma once

#include <algorithm>
#include <concepts>
#include <map>
#include <optional>
#include <string>

#include "games/kit/server/rules_game.h"
#include "games/kit/server/turn_clock.h"

namespace pelmix {

// The rules of a turn game are those of every game made of its rules (`PlayedRules`), and:
//   `TurnTime`, the time of a person's turn, or `TurnTime(state)` where it depends on the turn;
//   `ToMove(state)`, the player whom the game waits on, or nobody; or the players, each on a clock of his own, whom
//   it waits on at once, such as those who are still to answer a question;
//   `IdleMove(state, chance)`, the move made for a person whose time runs out, if any;
//   `RobotDelay(state)`, how long a robot to move thinks, or nothing when he waits his turn's time like a person and
//   is then moved for as an idler, with `chance` as a second argument where the delay is drawn; `RobotMove(state,
//   chance)`, his choice.
// Where the game waits on several at once, `IdleMove`, `RobotDelay` and `RobotMove` take the player after the state.
// A move that leaves the turn running (`Shown`, `Answered`) leaves the clocks of those still waited on running too;
// the clock of one who is no longer waited on has nothing left to do.
// Optional:
//   `Opening(state)`, what the start comes to, such as a pause over the deal, in place of the first turn, with `chance`
//   as a second argument where it draws lots;
//   `OnTurn(state)`, called as each turn starts, before its views are sent;
//   `TurnLeft(state, left)`, a record of the time left of the turn for one who comes in during it, a spectator who
//   joins or a player who returns; nothing when there is none to tell;
//   `ReturnNotice(state, player)`, what a player who returns is asked again, such as for the cards still owed, and
//   `ReturnNotices(state, player)`, what he is told again and not kept, such as whose microphone is open;
//   `TurnShown(state, chance)`, what a turn comes to once its clock runs and its views are sent, such as a robot's
//   thought or a draw for one who has nothing to play;
//   `Step(state, key, chance)`, what a step comes to that an outcome asked for with `Then(key)` or `Then(key, after)`.
//   A step runs during the turn that asked for it, at once or on a timer while the turn's clock runs on, and is
//   dropped when that turn has passed before it is due; an outcome that leaves the turn running may also stop the
//   turn's clock, or start it again for the one now to move (`StoppingClock`, `RestartingClock`).
template <class Rules>
concept OneAtATime = requires(const typename Rules::State& seen, Random& chance) {
    { Rules::ToMove(seen) } -> std::convertible_to<std::string>;
    { Rules::IdleMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    requires requires {
        { Rules::RobotDelay(seen) } -> std::same_as<std::optional<Duration>>;
    } || requires {
        { Rules::RobotDelay(seen, chance) } -> std::same_as<std::optional<Duration>>;
    };
    { Rules::RobotMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <class Rules>
concept SeveralAtOnce = requires(const typename Rules::State& seen, const std::string& player, Random& chance) {
    { Rules::ToMove(seen) } -> std::convertible_to<UserIds>;
    { Rules::IdleMove(seen, player, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    { Rules::RobotDelay(seen, player, chance) } -> std::same_as<std::optional<Duration>>;
    { Rules::RobotMove(seen, player, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <class Rules>
concept TurnRules =
    PlayedRules<Rules> && (OneAtATime<Rules> || SeveralAtOnce<Rules>) && requires(const typename Rules::State& seen) {
        requires requires {
            { Rules::TurnTime } -> std::convertible_to<Duration>;
        } || requires {
            { Rules::TurnTime(seen) } -> std::convertible_to<Duration>;
        };
    };

template <TurnRules Rules>
class TurnGame final : public RulesGame<Rules> {
    using Base = RulesGame<Rules>;
    using Move = typename Base::Move;
    static constexpr bool Several = SeveralAtOnce<Rules>;

public:
    using Base::Base;

    void OnSpectatorJoined(const std::string& spectatorID) override { SendTurnLeft(spectatorID); }
    void OnReturned(const std::string& userID) override {
        SendTurnLeft(userID);
        if constexpr (requires { Rules::ReturnNotice(this->_state, userID); }) {
            if (this->HasEnded()) return;
            if (const std::optional<AnyRecord> notice = Rules::ReturnNotice(this->_state, userID)) {
                this->Host().Send(*notice, {userID});
            }
        }
        if constexpr (requires { Rules::ReturnNotices(this->_state, userID); }) {
            if (this->HasEnded()) return;
            for (const AnyRecord& notice : Rules::ReturnNotices(this->_state, userID)) {
                this->Host().Send(notice, {userID}, /*keep=*/false);
            }
        }
    }

private:
    void Start() override {
        if (!this->Deal()) return;
        _clock.emplace(this->Timers(), "turn", TurnTime(), Duration{});
        if constexpr (requires { Rules::Opening(this->_state); }) {
            this->Conclude(Rules::Opening(this->_state));
        } else if constexpr (requires { Rules::Opening(this->_state, this->Host().GetRandom()); }) {
            this->Conclude(Rules::Opening(this->_state, this->Host().GetRandom()));
        } else {
            NextTurn();
        }
    }

    void GoOn() override {
        Stop();
        NextTurn();
    }
    void Stop() override {
        _clock->Stop();
        for (const auto& [player, key] : _waitedOn) this->Timers().CancelTimer(key);
        _waitedOn.clear();
    }

    Duration TurnTime() const {
        if constexpr (requires { Rules::TurnTime(this->_state); }) {
            return Rules::TurnTime(this->_state);
        } else {
            return Rules::TurnTime;
        }
    }

    // A robot moves after his delay, a person by the end of his time at the latest.
    void NextTurn() {
        auto& state = this->_state;
        if constexpr (requires { Rules::OnTurn(state); }) Rules::OnTurn(state);
        _turnStarted = this->Host().GetClock().Now();
        ++_turn;
        if constexpr (Several) {
            for (const std::string& player : UserIds(Rules::ToMove(state))) Wait(player);
        } else {
            RunClock();
        }
        this->SendViews();
        if constexpr (requires { Rules::TurnShown(state, this->Host().GetRandom()); }) {
            this->Conclude(Rules::TurnShown(state, this->Host().GetRandom()));
        }
    }

    // The clock of the one to move, if anybody.
    void RunClock() {
        const std::string player = Rules::ToMove(this->_state);
        if (player.empty()) return;
        const std::optional<Duration> thought = IsRobotId(player) ? RobotDelay() : std::nullopt;
        _clock->Start(player, thought.value_or(TurnTime()), Action([this, player, robot = thought.has_value()] {
                          auto& state = this->_state;
                          // A turn that has passed, or a game that has ended, leaves a late timer nothing to do.
                          if (this->HasEnded() || Rules::ToMove(state) != player) return;
                          Random& chance = this->Host().GetRandom();
                          const std::optional<Move> move =
                              robot ? Rules::RobotMove(state, chance) : Rules::IdleMove(state, chance);
                          if (move) this->Play({player, /*OnBehalf=*/true}, *move);
                      }));
    }

    void Follow(const MoveOutcome& outcome) override {
        using Kind = MoveOutcome::Kind;
        if (outcome.What != Kind::Shown && outcome.What != Kind::Noted) return;
        if constexpr (!Several) {
            if (outcome.Clock != MoveOutcome::ClockChange::Keeps) _clock->Stop();
            if (outcome.Clock == MoveOutcome::ClockChange::Restarts) RunClock();
        }
        const int turn = _turn;
        for (const MoveOutcome::Step& step : outcome.Steps) {
            // A step at once may have ended the turn, and with it those after it.
            if (this->HasEnded() || _turn != turn) return;
            if (!step.After) {
                RunStep(step.Key);
                continue;
            }
            this->Timers().StartTimer("step " + step.Key, *step.After, [this, key = step.Key, turn] {
                if (!this->HasEnded() && _turn == turn) RunStep(key);
            });
        }
    }

    void RunStep(const std::string& key) {
        if constexpr (requires { Rules::Step(this->_state, key, this->Host().GetRandom()); }) {
            this->Conclude(Rules::Step(this->_state, key, this->Host().GetRandom()));
        }
    }

    // The clock of one of several whom the turn waits on.
    void Wait(const std::string& player) {
        auto& state = this->_state;
        Random& chance = this->Host().GetRandom();
        const std::optional<Duration> thought =
            IsRobotId(player) ? Rules::RobotDelay(state, player, chance) : std::nullopt;
        const std::string& key = _waitedOn.try_emplace(player, "turn " + player).first->second;
        this->Timers().StartTimer(key, thought.value_or(TurnTime()), [this, player, robot = thought.has_value()] {
            auto& state = this->_state;
            if (this->HasEnded() || !IsWaitedOn(player)) return;
            _waitedOn.erase(player);
            Random& chance = this->Host().GetRandom();
            const std::optional<Move> move =
                robot ? Rules::RobotMove(state, player, chance) : Rules::IdleMove(state, player, chance);
            if (move) this->Play({player, /*OnBehalf=*/true}, *move);
        });
    }

    bool IsWaitedOn(const std::string& player) const {
        if constexpr (Several) {
            const UserIds waited = Rules::ToMove(this->_state);
            return std::ranges::find(waited, player) != waited.end();
        }
        return false;
    }

    std::optional<Duration> RobotDelay() {
        if constexpr (requires { Rules::RobotDelay(this->_state, this->Host().GetRandom()); }) {
            return Rules::RobotDelay(this->_state, this->Host().GetRandom());
        } else {
            return Rules::RobotDelay(this->_state);
        }
    }

    // Every viewer's clock counts a person's whole turn from the state that began it.
    void SendTurnLeft(const std::string& userId) {
        if constexpr (requires { Rules::TurnLeft(this->_state, Duration{}); }) {
            if (this->HasEnded() || IsRobotId(userId)) return;
            const Duration passed = this->Host().GetClock().Now() - _turnStarted;
            const Duration left = std::max(Duration(), TurnTime() - passed);
            if (const auto notice = Rules::TurnLeft(this->_state, left)) {
                this->Host().Send(*notice, {userId}, /*keep=*/false);
            }
        }
    }

    std::optional<TurnClock> _clock;
    // The timer of each one whom the turn waits on at once with others.
    std::map<std::string, std::string> _waitedOn;
    Duration _turnStarted{};
    // Counts the turns, so that a step of one that has passed is dropped.
    int _turn = 0;
};

}  // namespace pelmix
