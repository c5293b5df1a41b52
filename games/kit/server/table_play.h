// What one move, step or run of rules that show the table as they go (`LiveTable`) comes to: whether it told the
// table anything, the steps that it started, called off or ran off the queue, in the order it asked, and its end.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/kit/server/rules_game.h"

namespace pelmix {

class TablePlay {
public:
    // The table was shown or told something.
    void Told() { _told = true; }
    // The rules' step `key` comes after `wait`, in place of any of that key that waits.
    void After(Duration wait, std::string key) { _steps.push_back({std::move(key), wait}); }
    void CallOff(std::string key) { _steps.push_back({std::move(key), std::nullopt}); }
    // The rules' run `key` goes off the room's queue.
    void RunOff(std::string key) { _steps.push_back({std::move(key), std::nullopt, /*Off=*/true}); }
    // A new turn begins: what the play started before it, and anything else still waiting, is of the turn that has
    // passed.
    void NewTurn() { _steps.push_back({.NewTurn = true}); }
    void End(MoveOutcome end) { _end = std::move(end); }
    bool HasEnded() const { return _end.has_value(); }

    // Nothing told and no step touched is a move dropped; otherwise the state has changed, the table knows, and the
    // steps follow in their order.
    MoveOutcome Outcome() && {
        if (_end) return *std::move(_end);
        if (!_told && _steps.empty()) return MoveOutcome::Dropped();
        MoveOutcome outcome = MoveOutcome::Noted();
        for (Step& step : _steps) {
            if (step.NewTurn) {
                outcome = std::move(outcome).Turning();
            } else if (step.Off) {
                outcome = std::move(outcome).ThenOffQueue(std::move(step.Key));
            } else if (step.Wait) {
                outcome = std::move(outcome).Then(std::move(step.Key), *step.Wait);
            } else {
                outcome = std::move(outcome).CallingOff(std::move(step.Key));
            }
        }
        return outcome;
    }

private:
    struct Step {
        std::string Key;
        std::optional<Duration> Wait;  // None calls it off.
        bool Off = false;
        bool NewTurn = false;
    };

    bool _told = false;
    std::optional<MoveOutcome> _end;
    std::vector<Step> _steps;
};

// What one action of a game's own play over the state comes to, such as `Played<CoupPlay>(state, chance,
// &CoupPlay::Exit, player)`: the play is made over the state and the chance, acts, and makes the outcome.
template <class Play, class State, class Act, class... Args>
MoveOutcome Played(State& state, Random& chance, Act act, Args&&... args) {
    Play play(state, chance);
    std::invoke(act, play, std::forward<Args>(args)...);
    return std::move(play).Outcome();
}

}  // namespace pelmix
