// A game on a clock, made of its rules: the kit starts it, ticks its clock, takes moves at any time through the rules'
// one `Apply`, sends the views and ends it.
#pragma once

#include <concepts>

#include "games/kit/server/rules_game.h"

namespace pelmix {

// The rules of a game on a clock are those of every game made of its rules (`PlayedRules`), and:
//   `Period`, how often the clock ticks;
//   `Tick(state)`, what a tick comes to: a tick that goes on tells nobody, one that ends the game sends the views.
// Optional: `OnStarted(state)`, called once the first views are sent.
// A player who comes back is sent his view as it stands, for the clocks in it.
template <class Rules>
concept TickRules = PlayedRules<Rules> && requires(typename Rules::State& state) {
    { Rules::Period } -> std::convertible_to<Duration>;
    { Rules::Tick(state) } -> std::same_as<MoveOutcome>;
};

template <TickRules Rules>
class TickGame final : public RulesGame<Rules> {
public:
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& /*lastState*/) override {
        return this->ViewOf(Viewer::Player(playerID));
    }

private:
    static constexpr char TickTimer[] = "tick";

    void Start() override {
        if (!this->Deal()) return;
        this->SendViews();
        if constexpr (requires { Rules::OnStarted(this->_state); }) Rules::OnStarted(this->_state);
        Arm();
    }

    void GoOn() override { this->SendViews(); }
    void Stop() override { this->Timers().CancelTimer(TickTimer); }

    void Arm() {
        this->Timers().StartTimer(TickTimer, Rules::Period, [this] {
            if (this->HasEnded()) return;
            const MoveOutcome outcome = Rules::Tick(this->_state);
            if (outcome.What == MoveOutcome::Kind::Moved) return Arm();
            this->Conclude(outcome);
        });
    }
};

}  // namespace pelmix
