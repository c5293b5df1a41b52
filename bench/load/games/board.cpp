// The board and dice games' simulated players.
#include "bench/load/games/board.h"

#include <functional>

namespace pelmix::bench {
namespace {

// Gathers the board and dice games into one list, all of equal weight, and supplies what their
// players share: room settings built from a creation form, and the hashes by which a moment or a
// move is recognised.
constexpr int BoardWeight = 8;

}  // namespace

std::function<void(Net_primaryRoom&)> FormSettings(const GameDescriptor& game, std::vector<int> values) {
    const RoomFormRow& form = game.Form.value();
    std::vector<int> shown;
    for (size_t i = 0; i < form.Controls.size(); ++i) {
        // With initial values 5, 0, 2 and `values` {AsShown, 1} the room gets 5, 1, 2; values
        // beyond the last control are ignored.
        shown.push_back(i < values.size() && values[i] != AsShown ? values[i] : form.Controls[i].Initial);
    }
    // The lists are captured as copies, because the function is called after this one has
    // returned.
    return [controls = form.Controls, alwaysBoolian = form.AlwaysBoolian, shown](Net_primaryRoom& room) {
        FillRoomFields(room, controls, alwaysBoolian, shown);
    };
}

size_t Moment(std::initializer_list<size_t> parts) {
    size_t moment = 0;
    // The product is taken before the xor, so the order of the parts counts.
    for (const size_t part : parts) moment = moment * 1000003 ^ std::hash<size_t>()(part);
    return moment;
}

size_t Digest(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

std::vector<BenchGame> BoardBenchGames() {
    std::vector<BenchGame> games = {ChessBenchGame(),    CheckersBenchGame(), AtalloBenchGame(),     DotsBenchGame(),
                                    DominoesBenchGame(), MonopolyBenchGame(), BackgammonBenchGame(), LuduBenchGame()};
    for (BenchGame& game : games) game.Weight = BoardWeight;
    return games;
}

}  // namespace pelmix::bench
