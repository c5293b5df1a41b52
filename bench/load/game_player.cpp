/*
 * Gathers the families' games into one list on first use, which every later call shares, and finds
 * a game in it by key.
 */
#include "bench/load/game_player.h"

#include <algorithm>

namespace pelmix::bench {

const std::vector<BenchGame>& BenchGames() {
    static const std::vector<BenchGame> games = [] {
        std::vector<BenchGame> all;
        for (auto* family : {HokmBenchGames, CardBenchGames, BoardBenchGames, ActionBenchGames, RoleBenchGames}) {
            std::ranges::move(family(), std::back_inserter(all));
        }
        return all;
    }();
    return games;
}

// Null for an unknown key; otherwise the pointer stays valid between calls, as the static list is
// const.
const BenchGame* FindBenchGame(std::string_view key) {
    const auto& games = BenchGames();
    const auto found = std::ranges::find(games, key, &BenchGame::Key);
    return found == games.end() ? nullptr : &*found;
}

}  // namespace pelmix::bench
