// Photo pairs' simulated player: on his turn he turns a card, first one whose partner he remembers, as the rules'
// picks do from the cards that both players have seen.
#include <algorithm>

#include "bench/load/game_player.h"
#include "games/memory/photo/rules.h"

namespace pelmix::bench {
namespace {

using namespace photo;

// The table sends a mark: the server reads the picture off its own table.
constexpr char PickMark[] = "?";

class PhotoPlayer : public SimulatedPlayer {
public:
    using SimulatedPlayer::SimulatedPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* view = data.As<Net_PhotoGame>();
        if (!view) return {};
        for (const PhotoHide& card : view->PhotoHide) {
            if (card.Show == 0 && !card.Name.empty()) {
                Fault(fmt::format("{}: {} was shown the picture of a face-down card", RoomId(), Me()));
            }
        }
        std::string table;
        for (const PhotoHide& card : view->PhotoHide) table += fmt::format("{}{},", card.Name.Str(), card.Show);
        AddToStory(fmt::format("{} {} {} {} {} {}", view->Nobat.Str(), view->Select1.Str(), view->Select2.Str(),
                               view->NumPlayer1, view->NumPlayer2, table));
        if (!view->barande.empty()) _won = view->barande == Me();
        // Each of his picks is answered by a view, and a second pick first by one that shows both cards up.
        if (view->Nobat != Me() || !view->barande.empty() || !view->Select2.empty()) return {};
        const PairsGame game{.State = *view};
        const bool first = view->Select1.empty();
        const std::optional<int> index = first ? RobotFirstPick(game, _random) : RobotSecondPick(game, _random);
        if (!index) return {};
        return {Net_PlayPhotoGame{.RoomId = RoomId(),
                                  .index = *index,
                                  .Select1 = first ? PickMark : view->Select1.Str(),
                                  .Select2 = first ? "" : PickMark,
                                  .Player = Me()}};
    }
};

}  // namespace

BenchGame PhotoBenchGame() {
    return {.Key = GameKey,
            .People = 2,
            .Weight = 4,
            // The fewer cards that the creation form offers.
            .Settings = [](Net_primaryRoom& room) { room.numdast = 20; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<PhotoPlayer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
