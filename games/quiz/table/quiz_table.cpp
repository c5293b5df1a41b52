/*
 * Shows the server's views of a quiz and sends the player's taps back. `Draw` hands a record to
 * `ReceiveFromServer`, which stores it in `_last`, sets the touch state and the clock by the kind
 * of record, and then rebuilds the option and player rows. `_touchable` and `_chosen` decide
 * whether a tap on an option is sent. Only a new question opens the options; an answer or the end
 * closes them.
 */
#include "games/quiz/table/quiz_table.h"

#include <algorithm>
#include <numeric>

#include "client/core/client_code.h"
#include "platform/text/strings.h"

namespace pelmix::quiz {
namespace {

constexpr float EndMessageSeconds = 3;

int CorrectCount(const QuizGamePlayer& player) {
    return static_cast<int>(std::ranges::count(player.CorrectAnswers, true));
}

}  // namespace

QuizTable::QuizTable(ClientCode& client)
    : GameTable(client, "quizTable", ViewUrl("Pelmix.Quiz", "Table")),
      _options{{"index", &OptionRow::Index}, {"text", &OptionRow::Text}, {"state", &OptionRow::State}},
      _players{{"playerId", &PlayerRow::UserId},
               {"playerName", &PlayerRow::Name},
               {"isMe", &PlayerRow::IsMe},
               {"lights", &PlayerRow::Lights}} {}

// Null for somebody who is not among the players, and before the first record. The pointer leads
// into `_last` and must not be kept past the next record.
const QuizGamePlayer* QuizTable::Me() const {
    const auto found = std::ranges::find_if(_last.Players, [&](const QuizGamePlayer& p) { return p.Name == MyId(); });
    return found == _last.Players.end() ? nullptr : &*found;
}

bool QuizTable::CanDeleteTwo() const {
    const QuizGamePlayer* me = Me();
    // Does not ask whether a question is open; outside one the server's `DeleteTwo` refuses and
    // the use is kept.
    return !IsSpectator() && me && me->DeleteOption > 0 && !_last.EndGame;
}

bool QuizTable::CanSkip() const {
    const QuizGamePlayer* me = Me();
    return !IsSpectator() && me && me->Skip > 0 && !_last.EndGame;
}

bool QuizTable::Choosable() const {
    const QuizGamePlayer* me = Me();
    // `_chosen` covers the time between the tap and the server's reply, `PlayerSelectedID` the
    // time after it.
    return _touchable && !_chosen && !(me && me->PlayerSelectedID != -1);
}

void QuizTable::SendToServer(int requestId) {
    if (IsSpectator() || RoomId().empty()) return;
    const bool option = requestId >= 0 && requestId <= 3;
    // Lifelines pass without this check, so they can be sent after choosing.
    if (option && !Choosable()) return;
    if (option) {
        _chosen = true;
        emit changed();
    }
    _client.SendDataToServer(Net_QuizGameData{.quizGameClientSendedInfo = QuizGameClientSendedInfo{
                                                  .Name = MyId(), .RoomId = RoomId(), .RequestID = requestId}});
}

void QuizTable::Draw(const AnyRecord& gameData) {
    if (const auto* record = gameData.As<Net_QuizGameData>()) ReceiveFromServer(record->QuizGame);
}

void QuizTable::Reset() {
    _last = {};
    _touchable = false;
    _chosen = false;
    _timerRunning = false;
    _endText.clear();
    _scores.clear();
    _endColor.clear();
    _options.Clear();
    _players.Clear();
}

void QuizTable::ReceiveFromServer(const QuizGame& info) {
    // Replaced before anything else, so that `Me` reads the new record below; `previous` keeps the
    // question's text and options, with which the closing records are drawn.
    const QuizGame previous = std::exchange(_last, info);
    if (info.EndGame) {
        _touchable = false;
        _timerRunning = false;
        // The options keep the colours of the last answer.
        _last.QuestionText = previous.QuestionText;
        _last.Options = previous.Options;
    } else if (info.AnswerSended) {
        _touchable = false;
        _timerRunning = false;
        _last.QuestionText = previous.QuestionText;
        _last.Options = previous.Options;
        if (const QuizGamePlayer* me = Me(); me && !IsSpectator()) {
            _client.PlaySound(me->PlayerSelectedID == info.Answer ? "win" : "lose");
        }
    } else if (info.NewTime) {
        _touchable = !IsSpectator();
        _chosen = false;
        _timerRunning = true;
        // A time of zero or less runs as one second.
        StartTurnClock(std::chrono::seconds(std::max(info.AQuizTime, 1)), _touchable);
        _client.PlaySound("tick");
    }
    DrawOptions(info);
    DrawPlayers();
    emit changed();
    if (info.EndGame) ShowEnd();
}

void QuizTable::DrawOptions(const QuizGame& info) {
    std::vector<OptionRow> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(
            {.Index = i, .Text = i < std::ssize(_last.Options) ? _last.Options[i].Str() : "", .State = "white"});
    }
    const QuizGamePlayer* me = Me();
    const int mine = me ? me->PlayerSelectedID : -1;
    if (info.AnswerSended || info.EndGame) {
        const std::vector<OptionRow> shown = _options.Rows();
        if (info.EndGame) {
            // The rows already shown, with their colours, replace the fresh white ones; white
            // stays only when no four rows were shown before.
            if (shown.size() == rows.size()) rows = shown;
            return _options.Assign(std::move(rows));
        }
        const bool correct = mine == info.Answer;
        // With answer 2 and own choice 0, row 2 is green, row 0 red, rows 1 and 3 gray. Without a
        // choice `mine` is -1 and no row is red.
        for (OptionRow& row : rows) {
            const bool wrongChoice = !IsSpectator() && !correct && row.Index == mine;
            row.State = row.Index == info.Answer ? "green" : wrongChoice ? "red" : "gray";
        }
        return _options.Assign(std::move(rows));
    }
    if (!info.NewTime && !IsSpectator()) {
        for (OptionRow& row : rows) {
            if (row.Index == mine) row.State = "yellow";
        }
    }
    if (info.DeleteTwoOptions) {
        for (const int deleted : info.DeletedOptions) {
            // The player's own choice, already yellow, is not grayed.
            if (deleted >= 0 && deleted < 4 && rows[deleted].State == "white") rows[deleted].State = "gray";
        }
    }
    // Comes last because it repaints all four rows, own choice and removed options included.
    if (info.Skip && info.AnswerID >= 0 && info.AnswerID < 4) {
        for (OptionRow& row : rows) row.State = row.Index == info.AnswerID ? "yellow" : "gray";
    }
    _options.Assign(std::move(rows));
}

void QuizTable::DrawPlayers() {
    std::vector<const QuizGamePlayer*> order;
    for (const QuizGamePlayer& player : _last.Players) order.push_back(&player);
    // Stable, so equal scores keep the server's order: counts 1, 3 and 3 show the second, third
    // and first player.
    std::ranges::stable_sort(order, std::greater(), [](const QuizGamePlayer* p) { return CorrectCount(*p); });

    const int lights = std::clamp(_last.QuestionsCount, 0, MostLights);
    std::vector<PlayerRow> rows;
    for (const QuizGamePlayer* player : order) {
        PlayerRow row{.UserId = player->Name, .Name = NameOf(player->Name), .IsMe = player->Name == MyId()};
        for (int n = 0; n < lights; ++n) {
            // Five questions with one right and one wrong round behind them give green, red and
            // three empty lights.
            row.Lights.append(n < std::ssize(player->CorrectAnswers) ? (player->CorrectAnswers[n] ? "green" : "red")
                                                                     : "");
        }
        rows.push_back(std::move(row));
    }
    _players.Assign(std::move(rows));
}

void QuizTable::ShowEnd() {
    const auto& winners = _last.WinPlayerName;
    const bool won = std::ranges::find(winners, MyId()) != winners.end();
    // With no winners a spectator reads that the game is over, while a player reads that he lost.
    if (IsSpectator()) {
        std::vector<std::string> names;
        for (const std::string& winner : winners) names.push_back(NameOf(winner));
        _endText = winners.empty() ? "بازی تمام شد" : "برنده: " + Join(names, ", ");
        _endColor = winners.empty() ? "over" : "winners";
    } else {
        _endText = won ? "برنده شدی" : "باختی";
        _endColor = won ? "win" : "lose";
    }
    // Each player's right answers, under the result.
    QStringList scores;
    // Listed in the server's order, not sorted by score like the player rows.
    for (const QuizGamePlayer& player : _last.Players) {
        const auto right = std::ranges::count(player.CorrectAnswers, true);
        scores.append(ToQt(NameOf(player.Name)) + ": " + ToPersianDigits(QString::number(right)));
    }
    _scores = scores.join("   ");
    emit changed();
    // The panel says it all from its first frame; no notice repeats it.
    AnnounceEnd(won, "", EndMessageSeconds);
}

}  // namespace pelmix::quiz
