/*
 * Runs the quiz's rules on the kit's hooks. `Opening` and `Advance` ask through `Ask`, `Apply`
 * passes requests to the rules, and a round closes in `EndOfRound`, reached by the last choice, by
 * the time running out or by a leaver. Questions, answers and the end go out through `Shared`,
 * which keeps the view for spectators who join, and `Told` clears the flags meant for one sending.
 */
#include "games/quiz/server.h"

#include <algorithm>
#include <utility>

#include "games/kit/server/people.h"
#include "games/kit/server/server_entry.h"
#include "games/quiz/descriptor.h"
#include "protocol/game_types.h"

namespace pelmix::quiz {
namespace {

using State = QuizTurns::State;

// The rules text on the table gives this time in words, so the two change together.
constexpr Duration AnswerShown = 3s;
// The kit's own request for a question whose time is up; a person's never means it.
constexpr int TimeUp = -100;

MoveOutcome Shared(State& state, MoveOutcome outcome) {
    state.LastShared = SharedView(state.Game);
    return outcome;
}

// The end once the count is reached or nothing is left to ask.
std::optional<MoveOutcome> Ending(State& state) {
    QuizGameData& game = state.Game;
    // A failed draw raises the question number but adds no used id, so the two differ: three
    // rounds give 3 and 3, a failed fourth draw 3 and 4, and the game ends even if the count is
    // not reached.
    if (!IsOver(game, *state.Bank) && std::ssize(game.UsedQuestionID) == game.ActiveQuestionNumber) {
        return std::nullopt;
    }
    Finish(game);
    return Shared(state, PeopleWonBy(game.WinPlayerName, state.Names));
}

MoveOutcome Ask(State& state, bool first, Random& chance) {
    QuizGameData& game = state.Game;
    if (!NextQuestion(game, *state.Bank, chance)) {
        // A bank with nothing left to ask ends the game; a game never waits on nothing.
        return Ending(state).value_or(MoveOutcome::Cancelled());
    }
    OpenQuestion(game, first);
    return Shared(state, MoveOutcome::Moved());
}

MoveOutcome EndOfRound(State& state) {
    QuizGameData& game = state.Game;
    // A repeated end of the same round drops here once `AfterSent` has closed the question;
    // otherwise `CheckAnswers` would add a second result for each player.
    if (!game.CanGetAnswer) return MoveOutcome::Dropped();
    RevealAnswer(game);
    return Shared(state, MoveOutcome::Paused(AnswerShown, /*shown=*/true));
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<QuizServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_QuizGameData>([](const Net_QuizGameData& move) {
            const QuizGameClientSendedInfo request = move.quizGameClientSendedInfo.value_or(QuizGameClientSendedInfo());
            return MoveAddress{request.RoomId, request.Name};
        })},
        [](const std::filesystem::path& folder, Random& random) -> GameContent {
            return CSVParser::Load(folder / QuestionsFileName, random);
        });
}

std::optional<State> QuizTurns::Start(const TurnStart& start) {
    std::shared_ptr<const CSVParser> bank = ContentAs<CSVParser>(start.Content);
    if (!bank || !bank->IsDataLoaded) return std::nullopt;
    const UserIds players = start.Room.GetSeatedUserIds();
    if (players.size() < 2) return std::nullopt;
    const Settings settings = Settings::Of(start.Room.room);
    // The fields are initialised in the order written, so `NewGame` and `FilterGenres` read the
    // bank before the last line moves it away.
    State state{.Game = NewGame(start.Room.room.Roomid, settings.QuestionsCount, players,
                                settings.GenerList.empty() ? std::vector{GeneralKnowledgeTopics::GeneralKnowledge}
                                                           : FilterGenres(*bank, settings.GenerList)),
                .Bank = std::move(bank)};
    // Not shortened when somebody leaves, so `Audience` keeps those who left.
    for (const QuizGamePlayer& player : state.Game.Players) state.Names.push_back(player.Name);
    return state;
}

MoveOutcome QuizTurns::Opening(State& state, Random& chance) {
    return Ask(state, /*first=*/true, chance);
}

UserIds QuizTurns::ToMove(const State& state) {
    UserIds waited;
    if (!state.Game.CanGetAnswer) return waited;
    // Players who have chosen stay on the list; `Request` still takes their lifelines.
    for (const QuizGamePlayer& player : state.Game.Players) {
        if (!player.Exit) waited.push_back(player.Name);
    }
    return waited;
}

MoveOutcome QuizTurns::Apply(State& state, const Mover& mover, const Move& move) {
    if (!move.quizGameClientSendedInfo) return MoveOutcome::Dropped();
    const QuizGameClientSendedInfo& request = *move.quizGameClientSendedInfo;
    QuizGameData& game = state.Game;
    // `OnBehalf` must be checked along with the number: the same -100 from a person goes on to
    // `Request`, which knows no such number and changes nothing.
    if (mover.OnBehalf && request.RequestID == TimeUp) return EndOfRound(state);
    const QuizGamePlayer* player = FindPlayer(game, mover.Id);
    if (!player || player->Exit || request.RoomId != game.RoomID || request.Name != mover.Id) {
        return MoveOutcome::Dropped();
    }
    if (!Request(game, mover.Id, request.RequestID)) return MoveOutcome::Dropped();
    if (!AllAnswered(game)) return MoveOutcome::Answered(/*kept=*/true);
    // The answer comes once the chooser has been shown his choice.
    state.RoundDone = true;
    return MoveOutcome::Paused(Duration()).AfterAnswer(/*kept=*/true);
}

void QuizTurns::Told(State& state) {
    AfterSent(state.Game);
}
MoveOutcome QuizTurns::Advance(State& state, Random& chance) {
    // After the last choice this runs twice: first `RoundDone` is set and the answer is shown for
    // three seconds; then, the exchange having cleared the flag, the game ends or asks again.
    if (std::exchange(state.RoundDone, false)) return EndOfRound(state);
    if (const std::optional<MoveOutcome> end = Ending(state)) return *end;
    return Ask(state, /*first=*/false, chance);
}

// Name and room are filled in, but `Apply` handles `TimeUp` before it compares them, so the move
// made for any one player closes the question for all.
std::optional<QuizTurns::Move> QuizTurns::IdleMove(const State& state, const std::string& player, Random&) {
    return Move{.quizGameClientSendedInfo =
                    QuizGameClientSendedInfo{.Name = player, .RoomId = state.Game.RoomID, .RequestID = TimeUp}};
}

MoveOutcome QuizTurns::OnExit(State& state, const std::string& leaver) {
    QuizGamePlayer* player = FindPlayer(state.Game, leaver);
    if (!player || player->Exit) return MoveOutcome::Dropped();
    player->Exit = true;
    // The room would stay in game for its spectators.
    if (std::ranges::all_of(state.Game.Players, &QuizGamePlayer::Exit)) return MoveOutcome::Cancelled();
    // The leaver may have been the last one waited for. There is no new choice to show first, so
    // the round closes at once, without the `RoundDone` step.
    if (state.Game.CanGetAnswer && AllAnswered(state.Game)) return EndOfRound(state);
    return MoveOutcome::Dropped();
}

AnyRecord QuizTurns::View(const State& state, const Viewer& viewer) {
    if (viewer.What == Viewer::Kind::Joining) {
        if (!state.LastShared) return {};
        return Net_QuizGameData{.QuizGame = *state.LastShared};
    }
    if (viewer.What == Viewer::Kind::Answered)
        return Net_QuizGameData{.QuizGame = PlayerView(state.Game, viewer.UserId)};
    if (viewer.What == Viewer::Kind::Record) return Net_QuizGameData{.QuizGame = QuizGame(state.Game)};
    return Net_QuizGameData{
        .QuizGame = ViewNow(state.Game, viewer.What == Viewer::Kind::Player ? viewer.UserId : std::string())};
}

}  // namespace pelmix::quiz
