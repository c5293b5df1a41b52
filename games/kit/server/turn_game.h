// A game in turns, made of its rules: the kit starts it, waits on the player to move, plays for robots and idlers
// through the same `Apply` as for people, sends the views and ends it.
#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "games/kit/server/rules_game.h"
#include "games/kit/server/turn_clock.h"

namespace pelmix {

// The rules of a turn game are those of every game made of its rules (`PlayedRules`), and:
//   `TurnTime`, the time of a person's turn;
//   `ToMove(state)`, the player whom the game waits on, or nobody;
//   `IdleMove(state, chance)`, the move made for a person whose time runs out, if any;
//   `RobotDelay(state)`, how long a robot to move thinks, or nothing when he waits his turn's time like a person and
//   is then moved for as an idler, with `chance` as a second argument where the delay is drawn; `RobotMove(state,
//   chance)`, his choice.
// Optional:
//   `Opening(state)`, what the start comes to, such as a pause over the deal, in place of the first turn;
//   `OnTurn(state)`, called as each turn starts, before its views are sent;
//   `TurnLeft(state, left)`, a record of the time left of the turn for one who comes in during it, a spectator who
//   joins or a player who returns; nothing when there is none to tell.
template <class Rules>
concept TurnRules = PlayedRules<Rules> && requires(const typename Rules::State& seen, Random& chance) {
    { Rules::TurnTime } -> std::convertible_to<Duration>;
    { Rules::ToMove(seen) } -> std::convertible_to<std::string>;
    { Rules::IdleMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    requires requires {
        { Rules::RobotDelay(seen) } -> std::same_as<std::optional<Duration>>;
    } || requires {
        { Rules::RobotDelay(seen, chance) } -> std::same_as<std::optional<Duration>>;
    };
    { Rules::RobotMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <TurnRules Rules>
class TurnGame final : public RulesGame<Rules> {
    using Base = RulesGame<Rules>;
    using Move = typename Base::Move;

public:
    void OnSpectatorJoined(const std::string& spectatorID) override { SendTurnLeft(spectatorID); }
    void OnReturned(const std::string& userID) override { SendTurnLeft(userID); }

private:
    void Start() override {
        if (!this->Deal()) return;
        _clock.emplace(this->Timers(), "turn", Rules::TurnTime, Duration{});
        if constexpr (requires { Rules::Opening(this->_state); }) {
            this->Conclude(Rules::Opening(this->_state));
        } else {
            NextTurn();
        }
    }

    void GoOn() override {
        _clock->Stop();
        NextTurn();
    }
    void Stop() override { _clock->Stop(); }

    // A robot moves after his delay, a person by the end of his time at the latest.
    void NextTurn() {
        auto& state = this->_state;
        if constexpr (requires { Rules::OnTurn(state); }) Rules::OnTurn(state);
        const std::string player = Rules::ToMove(state);
        _turnStarted = this->Host().GetClock().Now();
        if (!player.empty()) {
            const std::optional<Duration> thought = IsRobotId(player) ? RobotDelay() : std::nullopt;
            _clock->Start(player, thought.value_or(Rules::TurnTime),
                          Action([this, player, robot = thought.has_value()] {
                              auto& state = this->_state;
                              // A turn that has passed, or a game that has ended, leaves a late timer nothing to do.
                              if (this->HasEnded() || Rules::ToMove(state) != player) return;
                              Random& chance = this->Host().GetRandom();
                              const std::optional<Move> move =
                                  robot ? Rules::RobotMove(state, chance) : Rules::IdleMove(state, chance);
                              if (move) this->Play({player, /*OnBehalf=*/true}, *move);
                          }));
        }
        this->SendViews();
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
            const Duration left = std::max(Duration(), Duration(Rules::TurnTime) - passed);
            if (const auto notice = Rules::TurnLeft(this->_state, left)) {
                this->Host().Send(*notice, {userId}, /*keep=*/false);
            }
        }
    }

    std::optional<TurnClock> _clock;
    Duration _turnStarted{};
};

}  // namespace pelmix
