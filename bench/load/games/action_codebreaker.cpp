// The code-breaker's simulated player: on his turn he guesses a code of four different colours that agrees with the
// pins of every guess of his so far, as a careful person would.
#include <fmt/ranges.h>

#include <algorithm>

#include "bench/load/game_player.h"
#include "games/puzzle/codebreaker/rules.h"

namespace pelmix::bench {
namespace {

using namespace codebreaker;

// Every code that the server can hide: four different colours of the palette.
const std::vector<Code>& AllCodes() {
    static const std::vector<Code> codes = [] {
        std::vector<Code> all;
        Code code(CodeLength);
        const auto fill = [&](auto& self, int place) -> void {
            if (place == CodeLength) return all.push_back(code);
            for (const char* colour : AllColors) {
                if (std::ranges::count(code.begin(), code.begin() + place, colour) > 0) continue;
                code[place] = colour;
                self(self, place + 1);
            }
        };
        fill(fill, 0);
        return all;
    }();
    return codes;
}

bool AgreesWith(const Code& code, const house& row) {
    if (!row.color || !row.pins_state) return true;
    const auto [blacks, whites] = CountPins(*row.color, code);
    return blacks == std::ranges::count(*row.pins_state, BlackPin) &&
           whites == std::ranges::count(*row.pins_state, WhitePin);
}

class CodeBreakerPlayer : public SimulatedPlayer {
public:
    explicit CodeBreakerPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<fekrbekr_Game>();
        if (!view) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _answered = -1;
        }
        Check(*view);
        Follow(*view);
        if (!view->currect_info) {
            Fault(fmt::format("{}: a guess of {} was refused", RoomId(), Me()));
        }
        if (view->game_ended) {
            _won = view->win_player == Me();
            return {};
        }
        if (view->nobat != Me() || view->active_house == _answered) return {};
        const std::vector<house>& mine = view->player1 == Me() ? view->player1_houses : view->player2_houses;
        std::vector<const Code*> candidates;
        for (const Code& code : AllCodes()) {
            if (std::ranges::all_of(mine, [&](const house& row) { return AgreesWith(code, row); }))
                candidates.push_back(&code);
        }
        if (candidates.empty()) {
            Fault(fmt::format("{}: no code agrees with the pins that {} was given", RoomId(), Me()));
            candidates.push_back(&AllCodes().front());
        }
        _answered = view->active_house;
        return {Net_FekrBekrMove{{RoomId(), Me(), *_random.Pick(candidates)}}};
    }

private:
    // Both players see the pins of every row, and whose turn it is.
    void Follow(const fekrbekr_Game& view) {
        std::string pins;
        for (const std::vector<house>* rows : {&view.player1_houses, &view.player2_houses}) {
            for (const house& row : *rows)
                pins += row.pins_state ? fmt::format("{},", fmt::join(*row.pins_state, "")) : "-,";
        }
        AddToStory(fmt::format("{} {} {} {}", view.nobat.Str(), view.active_house, view.win_player.Str(), pins));
    }

    // Until the end, the code is hidden and of the opponent's rows only the pins show.
    void Check(const fekrbekr_Game& view) {
        if (view.game_ended) return;
        if (view.currect_color) Fault(fmt::format("{}: {} was shown the code", RoomId(), Me()));
        const std::vector<house>& theirs = view.player1 == Me() ? view.player2_houses : view.player1_houses;
        if (std::ranges::any_of(theirs, [](const house& row) { return row.color.has_value(); })) {
            Fault(fmt::format("{}: {} was shown the opponent's guesses", RoomId(), Me()));
        }
    }

    int _answered = -1;  // The round of his last guess.
};

}  // namespace

BenchGame CodeBreakerBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 4,
            // One round, the fewest that the creation form offers.
            .Settings = [](Net_primaryRoom& room) { room.numdast = 1; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<CodeBreakerPlayer>(context); }};
}

}  // namespace pelmix::bench
