// Hokm's simulated players.
#include <algorithm>

#include "bench/load/game_player.h"
#include "games/cards/hokm/records.h"
#include "games/cards/hokm/rules.h"
#include "platform/text/strings.h"

namespace pelmix::bench {
namespace {

using View = hokm::Net_HokmCompleteGir;

constexpr int Weight = 20;

// A trick that already holds a card from each seat, or an empty hand, leaves him nothing to play,
// even when the view names him.
bool IsTurnOf(const View& view, std::string_view userId) {
    return view.hokmnobat == userId && view.bargrozamin.size() < hokm::SeatCount && !view.playervaraqlist.empty();
}

// A card passes only if the hand holds it exactly once; an empty `cards` always passes.
bool HoldsAll(const hokm::Cards& hand, const hokm::Cards& cards) {
    return std::ranges::all_of(cards, [&](const std::string& card) { return std::ranges::count(hand, card) == 1; });
}

// What all four are shown alike: the turn, the trump, the trick on the table and the score.
std::string Shared(const View& view) {
    return fmt::format("{} {} {} {} {}", view.hokmnobat.Str(), view.hokmvaraq.Str(), Join(view.bargrozamin, ","),
                       view.numtem1, view.numtem2);
}

// Each view is checked against the last one, settles the move that was waiting, replaces the
// stored view and, on his turn, brings the next move.
class HokmPlayer final : public SimulatedPlayer {
public:
    using SimulatedPlayer::SimulatedPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool /*isResumed*/) override {
        const View* view = data.As<View>();
        if (!view) return {};
        const bool isDeal = view->forceSpwan != 0;
        // Between deals a hand may only shrink: after A, B, C the view A, C passes, but A, D is a
        // fault. A deal brings new cards, so it is exempt.
        if (!isDeal && !HoldsAll(_seen.playervaraqlist, view->playervaraqlist)) {
            Fault("a player was shown cards that are not his");
        }
        // Nothing else can happen at a table while it is his turn, so the next view is the answer to his move.
        if (_choice) {
            // With no card on the table his choice is compared with the trump, otherwise with the
            // last card laid.
            if (*_choice != (view->bargrozamin.empty() ? view->hokmvaraq : view->bargrozamin.back())) CountLateMove();
            _choice.reset();
        }
        // Stored only after the comparison above, which needs the old hand, and before `Move`,
        // which reads the new one.
        _seen = *view;
        AddToStory(Shared(*view));
        return IsTurnOf(_seen, _context.UserId) ? std::vector{Move()} : std::vector<AnyRecord>();
    }

    bool Won() const override {
        const hokm::Team winners = _seen.numkoltem1 > _seen.numkoltem2 ? hokm::Team::First : hokm::Team::Second;
        return _seen.endGame && hokm::TeamOf(_context.Seat) == winners;
    }

private:
    // Relies on `IsTurnOf` having ruled out an empty hand. The choice is kept so that the next
    // view can be matched to it.
    AnyRecord Move() {
        if (_seen.selectHokmPanel) {
            _choice = _random.Pick(hokm::Suits);
            return hokm::Net_activehokmselect{.UserID = _context.UserId, .roomid = _context.RoomId, .hokm = *_choice};
        }
        _choice = _random.Pick(hokm::GetLegalMoves(_seen.playervaraqlist, _seen.bargrozamin));
        return hokm::Net_hokmremovevaraq{.userid = _context.UserId, .varaqname = *_choice, .roomid = _context.RoomId};
    }

    View _seen;
    std::optional<std::string> _choice;  // Of the move that awaits its answer.
};

}  // namespace

// `points` is captured by value, because the settings function runs after this call has returned.
BenchGame HokmToPoints(int points) {
    return {.Key = hokm::GameKey,
            .People = hokm::SeatCount,
            .Weight = Weight,
            .Settings =
                [points](Net_primaryRoom& room) {
                    room.roomName = "حکم دوستانه";
                    room.numdast = points;
                },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<HokmPlayer>(context); },
            .EndsWithResult = true};
}

std::vector<BenchGame> HokmBenchGames() {
    return {HokmToPoints(hokm::DefaultPointsToWin)};
}

}  // namespace pelmix::bench
