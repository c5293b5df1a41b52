// A game on a clock, made of its rules: the kit starts it, ticks its clock, takes moves at any time through the rules'
// one `Apply`, plays for robots, sends the views and ends it.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "games/kit/server/rules_game.h"
#include "games/kit/server/turn_clock.h"

namespace pelmix {

// The rules of a game on a clock are those of every game made of its rules (`PlayedRules`), and:
//   `Period`, how often the clock ticks, or `Period(state)` where that depends on the game, taken as each tick is set,
//   or nothing while the clock stands, such as before a battle; an outcome `RestartingClock()` starts it again, the
//   time passed counted from then;
//   `Tick(state)`, or `Tick(state, passed)` with the time since the last tick and `Tick(state, passed, chance)` where
//   the rules draw lots, what a tick comes to: one that goes on (`Moved`) tells nobody, one that is shown or pauses
//   sends the views and the clock ticks on, one that ends the game sends the views.
// Optional:
//   `OnStarted(state)`, called once the first views are sent;
//   `Opening(state)`, what the start comes to once the first views are sent, such as a pause for the players to
//   choose their cards;
//   `ToMove(state)`, the player whom the game waits on, with `RobotDelay(state)`, how long a robot to move thinks
//   before `RobotMove(state, chance)`, his choice. A robot's move is made after the start and after each change of
//   the state that a move brings, and a change that leaves him not to move leaves his timer nothing to do.
// The clock runs on during a pause.
template <class Rules>
concept TickRules = PlayedRules<Rules> && requires(typename Rules::State& state, Random& chance) {
    requires requires {
        { Rules::Period } -> std::convertible_to<Duration>;
    } || requires {
        { Rules::Period(std::as_const(state)) } -> std::convertible_to<std::optional<Duration>>;
    };
    requires requires {
        { Rules::Tick(state) } -> std::same_as<MoveOutcome>;
    } || requires {
        { Rules::Tick(state, Duration{}) } -> std::same_as<MoveOutcome>;
    } || requires {
        { Rules::Tick(state, Duration{}, chance) } -> std::same_as<MoveOutcome>;
    };
};

// The optional members that a clocked game's rules may name in their `Optional` list.
inline constexpr Hooks TickHooks =
    PlayedHooks | Hooks{Hook::OnStarted, Hook::Opening, Hook::ToMove, Hook::RobotDelay, Hook::RobotMove};

template <TickRules Rules>
class TickGame final : public RulesGame<Rules> {
    static_assert(CheckHooks<Rules, TickHooks>::Checked);

public:
    using RulesGame<Rules>::RulesGame;

private:
    static constexpr bool HasRobots = requires(const typename Rules::State& seen, Random& chance) {
        { Rules::ToMove(seen) } -> std::convertible_to<std::string>;
        { Rules::RobotDelay(seen) } -> std::convertible_to<Duration>;
        { Rules::RobotMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    };

    void Start() override {
        if (!this->Deal()) return;
        _robot.emplace(this->Timers(), "robot", Duration{}, Duration{});
        _lastTick = this->Host().GetClock().Now();
        this->SendViews();
        if constexpr (requires { Rules::OnStarted(this->_state); }) Rules::OnStarted(this->_state);
        Arm();
        ArmRobot();
        if constexpr (requires { Rules::Opening(this->_state); }) this->Conclude(Rules::Opening(this->_state));
    }

    void GoOn() override {
        this->SendViews();
        ArmRobot();
    }
    void Hold() override {}
    void Stop() override { _tick.Stop(); }

    void Follow(const MoveOutcome& outcome) override {
        if (outcome.Clock != MoveOutcome::ClockChange::Restarts) return;
        _lastTick = this->Host().GetClock().Now();
        Arm();
    }

    void Arm() {
        const std::optional<Duration> period = Period();
        if (period) _tick.After(*period, Due::Tick);
    }

    // The clock's tick has come.
    void Ticked() {
        if (this->HasEnded()) return;
        const MoveOutcome outcome = Tick();
        using Kind = MoveOutcome::Kind;
        if (outcome.What == Kind::Moved) return Arm();
        this->Conclude(outcome);
        if ((outcome.What == Kind::Shown || outcome.What == Kind::Paused) && !this->HasEnded()) Arm();
    }

    std::optional<Duration> Period() const {
        if constexpr (requires { Rules::Period(this->_state); }) {
            return Rules::Period(this->_state);
        } else {
            return Rules::Period;
        }
    }

    MoveOutcome Tick() {
        auto& state = this->_state;
        if constexpr (requires { Rules::Tick(state); }) {
            return Rules::Tick(state);
        } else {
            const Duration now = this->Host().GetClock().Now();
            const Duration passed = now - std::exchange(_lastTick, now);
            if constexpr (requires { Rules::Tick(state, passed); }) {
                return Rules::Tick(state, passed);
            } else {
                return Rules::Tick(state, passed, this->Host().GetRandom());
            }
        }
    }

    void ArmRobot() {
        if constexpr (HasRobots) {
            const std::string robot = Rules::ToMove(this->_state);
            if (!IsRobotId(robot)) return;
            _robot->Start(robot, Rules::RobotDelay(this->_state), Action([this, robot] {
                              // A change that left him not to move, or an end, leaves a late timer nothing to do.
                              if (this->HasEnded() || Rules::ToMove(this->_state) != robot) return;
                              if (const auto move = Rules::RobotMove(this->_state, this->Host().GetRandom())) {
                                  this->Play({robot, /*OnBehalf=*/true}, *move);
                              }
                          }));
        }
    }

    Duration _lastTick{};
    enum class Due { Tick };
    StepClock<Due> _tick{[this]() -> KeyedTimers& { return this->Timers(); }, "tick", [this](Due) { Ticked(); }};
    // The robot to move thinks on his own clock.
    std::optional<TurnClock> _robot;
};

}  // namespace pelmix
