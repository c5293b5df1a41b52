// The quiz's simulated player: he answers each question once, now and then after taking away two options or
// skipping it, as the table's buttons let him.
#include <fmt/ranges.h>

#include <algorithm>

#include "bench/load/game_player.h"
#include "games/quiz/records.h"

namespace pelmix::bench {
namespace {

using namespace quiz;

constexpr double DeleteTwoChance = 0.2, SkipChance = 0.1;
constexpr int OptionCount = 4;

class QuizPlayer : public SimulatedPlayer {
public:
    explicit QuizPlayer(const PlayerContext& context) : SimulatedPlayer(context) {}

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool) override {
        const auto* carrier = data.As<Net_QuizGameData>();
        if (!carrier) return {};
        const QuizGame& view = carrier->QuizGame;
        Check(view);
        Follow(view);
        // A choice that the closed question does not show came after its time.
        if (view.AnswerSended && std::exchange(_chose, -1) == view.ActiveQuestionNumber && Me(view) &&
            Me(view)->PlayerSelectedID == -1)
            CountLateMove();
        if (view.EndGame) _won = std::ranges::count(view.WinPlayerName, Me()) > 0;
        const QuizGamePlayer* me = Me(view);
        if (!me || !view.CanGetAnswer || view.AnswerSended || view.EndGame || me->PlayerSelectedID != -1) return {};
        if (view.NewTime) {
            _question = view.ActiveQuestionNumber;
            _options = view.Options;
            _asked = false;
        }
        if (_question != view.ActiveQuestionNumber) return {};
        // The answer to his own help comes first; then he chooses once.
        if (view.DeleteTwoOptions) {
            for (const int deleted : view.DeletedOptions) {
                if (deleted >= 0 && deleted < OptionCount) _options[deleted] = Text(EmptyOption);
            }
        }
        if (view.Skip && view.AnswerID >= 0 && view.AnswerID < OptionCount) return Choose(view.AnswerID);
        if (!view.NewTime && !view.DeleteTwoOptions) return {};
        if (!_asked && me->DeleteOption > 0 && _random.Chance(DeleteTwoChance)) return Ask(DeleteTwoRequest);
        if (!_asked && me->Skip > 0 && _random.Chance(SkipChance)) return Ask(SkipRequest);
        std::vector<int> shown;
        for (int option = 0; option < OptionCount; ++option) {
            if (_options[option] != EmptyOption) shown.push_back(option);
        }
        return Choose(shown.empty() ? 0 : _random.Pick(shown));
    }

private:
    // Each player alone is answered to his own choices and help.
    void Follow(const QuizGame& view) {
        if (view.NewTime) AddToStory(fmt::format("{} {}", view.QuestionText.Str(), view.ActiveQuestionNumber));
        if (view.AnswerSended) AddToStory(fmt::format("answer {}", view.Answer));
        if (view.EndGame) AddToStory(fmt::format("won by {}", fmt::join(view.WinPlayerName, ",")));
    }

    using SimulatedPlayer::Me;
    const QuizGamePlayer* Me(const QuizGame& view) const {
        const auto found = std::ranges::find(view.Players, Me(), [](const QuizGamePlayer& p) { return p.Name; });
        return found == view.Players.end() || found->Exit ? nullptr : &*found;
    }

    // The question, its answer and the others' choices stay on the server while the question is open.
    void Check(const QuizGame& view) {
        const auto fault = [&](std::string_view what) {
            Fault(fmt::format("{}: {} was shown {}", RoomId(), Me(), what));
        };
        if (view.Question || !view.UsedQuestionID.empty()) fault("the drawn questions");
        if (view.Answer != -1 && !view.AnswerSended) fault("the answer before the question closed");
        if (view.AnswerID != -1 && !view.Skip) fault("the answer without a skip");
        if (view.AnswerSended || view.EndGame) return;
        for (const QuizGamePlayer& other : view.Players) {
            if (other.Name != Me() && other.PlayerSelectedID != -1) fault("another player's choice");
        }
    }

    std::vector<AnyRecord> Ask(int request) {
        _asked = true;
        return {Net_QuizGameData{.quizGameClientSendedInfo =
                                     QuizGameClientSendedInfo{.Name = Me(), .RoomId = RoomId(), .RequestID = request}}};
    }
    std::vector<AnyRecord> Choose(int option) {
        _chose = std::exchange(_question, -1);
        return Ask(option);
    }

    int _question = -1;  // The open question that he has yet to answer.
    Array<Text> _options;
    bool _asked = false;  // For help with it.
    int _chose = -1;      // The question that he last answered.
};

}  // namespace

BenchGame QuizBenchGame() {
    return {.Key = GameKey,
            .People = 4,
            .Weight = 4,
            // The fewest questions that the creation form offers; the quiz has no robot that answers.
            .Settings = [](Net_primaryRoom& room) { room.IntList = {5}; },
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<QuizPlayer>(context); }};
}

}  // namespace pelmix::bench
