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

class CodeBreakerPlayer : public GamePlayer {
public:
    explicit CodeBreakerPlayer(const PlayerContext& context) : _me(context), _random(context.Seed) {}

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
            _faults.push_back(fmt::format("{}: a guess of {} was refused", _me.RoomId, _me.UserId));
        }
        if (view->game_ended) {
            _won = view->win_player == _me.UserId;
            return {};
        }
        if (view->nobat != _me.UserId || view->active_house == _answered) return {};
        const std::vector<house>& mine = view->player1 == _me.UserId ? view->player1_houses : view->player2_houses;
        std::vector<const Code*> candidates;
        for (const Code& code : AllCodes()) {
            if (std::ranges::all_of(mine, [&](const house& row) { return AgreesWith(code, row); }))
                candidates.push_back(&code);
        }
        if (candidates.empty()) {
            _faults.push_back(
                fmt::format("{}: no code agrees with the pins that {} was given", _me.RoomId, _me.UserId));
            candidates.push_back(&AllCodes().front());
        }
        _answered = view->active_house;
        return {Net_FekrBekrMove{{_me.RoomId, _me.UserId, *_random.Pick(candidates)}}};
    }

    std::vector<std::string> TakeFaults() override { return std::exchange(_faults, {}); }
    bool Won() const override { return _won; }
    size_t Story() const override { return _story; }

private:
    // Both players see the pins of every row, and whose turn it is.
    void Follow(const fekrbekr_Game& view) {
        std::string pins;
        for (const std::vector<house>* rows : {&view.player1_houses, &view.player2_houses}) {
            for (const house& row : *rows)
                pins += row.pins_state ? fmt::format("{},", fmt::join(*row.pins_state, "")) : "-,";
        }
        Tell(fmt::format("{} {} {} {}", view.nobat.Str(), view.active_house, view.win_player.Str(), pins));
    }
    // What every player of the table is shown alike goes into his story.
    void Tell(const std::string& text) { _story = std::hash<std::string>()(fmt::format("{} {}", _story, text)); }

    // Until the end, the code is hidden and of the opponent's rows only the pins show.
    void Check(const fekrbekr_Game& view) {
        if (view.game_ended) return;
        if (view.currect_color) _faults.push_back(fmt::format("{}: {} was shown the code", _me.RoomId, _me.UserId));
        const std::vector<house>& theirs = view.player1 == _me.UserId ? view.player2_houses : view.player1_houses;
        if (std::ranges::any_of(theirs, [](const house& row) { return row.color.has_value(); })) {
            _faults.push_back(fmt::format("{}: {} was shown the opponent's guesses", _me.RoomId, _me.UserId));
        }
    }

    const PlayerContext _me;
    Random _random;
    int _answered = -1;  // The round of his last guess.
    bool _won = false;
    size_t _story = 0;  // Of what every player of the table is shown alike.
    std::vector<std::string> _faults;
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
