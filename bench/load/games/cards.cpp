// The card games' simulated players, but Hokm's.
#include "bench/load/games/cards.h"

#include <algorithm>

namespace pelmix::bench {

// Looks up the form's `numdast` control: none gives 0, a choice gives its least option, and other
// kinds give their Minimum.
int FewestNumDast(const GameDescriptor& game) {
    const auto& controls = game.Form.value().Controls;
    const auto numDast = std::ranges::find(controls, RoomField::NumDast, &FormControl::Field);
    if (numDast == controls.end()) return 0;
    if (numDast->Kind != ControlKind::Choice) return numDast->Minimum;
    return std::ranges::min(numDast->Choices, {}, &FormChoice::Value).Value;
}

bool TakeOut(std::vector<std::string>& from, const std::vector<std::string>& taken) {
    bool lacked = false;
    for (const std::string& card : taken) {
        const auto found = std::ranges::find(from, card);
        if (found == from.end()) {
            // A lacking card does not end the search: taking {a, c} from {a, a, b} leaves {a, b}
            // and returns false.
            lacked = true;
        } else {
            from.erase(found);
        }
    }
    return !lacked;
}

void CardPlayer::CheckHeld(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    // Works on a copy, so the caller's list stays whole. Cards that left the hand pass; only added
    // ones fault.
    std::vector<std::string> held = before;
    if (!TakeOut(held, now)) Fault("a player was shown cards that are not his");
}

void CardPlayer::Played(std::string_view choice) {
    // Nothing awaited means nothing to compare, so a card played after Unchoose is not counted as
    // late.
    if (_chosen.empty()) return;
    if (choice != _chosen) CountLateMove();
    _chosen.clear();
}

std::vector<BenchGame> CardBenchGames() {
    return {ShelemBenchGame(), HeartsBenchGame(), Hokm2BenchGame(), PasurBenchGame(), UnoBenchGame()};
}

}  // namespace pelmix::bench
