// What the card games' simulated players share: the moves that came too late, known by the card played, and the check
// that a hand changes only as its holder's own moves and the deal change it.
#pragma once

#include <string>
#include <vector>

#include "bench/load/game_player.h"
#include "protocol/game_descriptor.h"

namespace pelmix::bench {

// One game each, in cards_<game>.cpp.
BenchGame ShelemBenchGame();
BenchGame HeartsBenchGame();
BenchGame Hokm2BenchGame();
BenchGame PasurBenchGame();
BenchGame UnoBenchGame();

class CardPlayer : public SimulatedPlayer {
public:
    using SimulatedPlayer::SimulatedPlayer;

protected:
    // Adds to the story what every player of the table is shown alike.
    void Tell(std::string_view shared) { AddToStory(shared); }
    // What he sends (a card, his passed cards, a colour) and what the server says that he played: another was played
    // for him when his move came too late.
    void Chose(std::string choice) { _chosen = std::move(choice); }
    void Played(std::string_view choice);
    bool HasChosen() const { return !_chosen.empty(); }
    void Unchoose() { _chosen.clear(); }

    // Notes a fault when `now` holds a card that `before` did not, each card counted as often as it is held.
    void CheckHeld(const std::vector<std::string>& before, const std::vector<std::string>& now);

private:
    std::string _chosen;
};

// The least `numdast` that the game's creation form offers: its shortest game.
int FewestNumDast(const GameDescriptor& game);

// `from` without one of each of `taken`; false when it lacked one.
bool TakeOut(std::vector<std::string>& from, const std::vector<std::string>& taken);

}  // namespace pelmix::bench
