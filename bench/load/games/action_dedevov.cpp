// Dedevov's simulated player: he marks on his card each number that has been called, one touch at a time, as the
// table lets him touch again only once the server has answered.
#include <fmt/ranges.h>

#include <algorithm>

#include "bench/load/game_player.h"
#include "games/casual/dedevov/rules.h"

namespace pelmix::bench {
namespace {

using namespace dedevov;

class DedevovPlayer : public SimulatedPlayer {
public:
    explicit DedevovPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) override {
        const auto* view = data.As<DedevovGame>();
        if (!view) return {};
        // Back after a break, he takes the table as he finds it: what he sent meanwhile may be lost.
        if (isResumed) {
            _touched.reset();
        }
        std::string marks;
        int robotMarks = 0;
        for (const Paper& paper : view->Papers) {
            marks += fmt::format("{};", fmt::join(paper.GetedHouse, ","));
            if (IsRobotId(paper.UserId.Str())) robotMarks += static_cast<int>(paper.GetedHouse.size());
        }
        // Each house that a robot marks is a move of its.
        if (_robotMarks) CountRobotMove(std::max(0, robotMarks - *_robotMarks));
        _robotMarks = robotMarks;
        AddToStory(fmt::format("{} {} {}", fmt::join(view->SendedNumbers, ","), view->WinPlayer.Str(), marks));
        if (!view->WinPlayer.IsNull()) {
            _won = view->WinPlayer == Me();
            return {};
        }
        const Paper& card = view->Main;
        if (card.UserId != Me()) {
            Fault(fmt::format("{}: {} was sent another player's card as his own", RoomId(), Me()));
            return {};
        }
        if (_touched && std::ranges::count(card.GetedHouse, *_touched) == 0) return {};
        _touched.reset();
        std::vector<int> open;
        for (int house = 0; house < Houses && house < std::ssize(card.Numbers); ++house) {
            const int number = card.Numbers[house];
            if (std::ranges::count(view->SendedNumbers, number) > 0 && std::ranges::count(card.GetedHouse, house) == 0)
                open.push_back(house);
        }
        if (open.empty()) return {};
        _touched = _random.Pick(open);
        return {Net_DebarnaMove{DedevovMove{Me(), RoomId(), card.Numbers[*_touched], *_touched}}};
    }

private:
    std::optional<int> _touched;     // The house that he has marked, until a view shows it marked.
    std::optional<int> _robotMarks;  // Of the robots' cards, the houses marked when he last looked, the free ones too.
};

}  // namespace

BenchGame DedevovBenchGame() {
    return {.Key = GameKey,
            .People = 4,
            // The robot rooms' robots play beside them.
            .Robots = 2,
            .Weight = 4,
            // The quickest calls that the creation form offers.
            .Settings = [](Net_primaryRoom& room) { room.numdast = 7; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<DedevovPlayer>(context); },
            .EndsWithResult = true};
}

}  // namespace pelmix::bench
