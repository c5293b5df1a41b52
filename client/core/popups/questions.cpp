/*
 * Asks the user questions, either with buttons or with a text field. DialogScript keeps a queue
 * whose front is the question on screen, and it closes and reopens between two questions.
 * QuestionDialogInputText holds a single question, which a new Ask replaces. Both take the
 * callback out and hide before they run it, so that a callback can ask again.
 */
#include "client/core/popups/questions.h"

#include <algorithm>

namespace pelmix {
namespace {

constexpr qsizetype LongestAnswer = 1999;

}  // namespace

DialogScript::DialogScript(ClientCode& client)
    : ClientScreen(client, "question", ViewUrl("Pelmix.Client", "QuestionView")) {}

// Gives an empty question when none waits, so that a caller needs no check. The reference holds
// only until the queue changes.
const DialogScript::Question& DialogScript::Current() const {
    static const Question none;
    return _questions.empty() ? none : _questions.front();
}

void DialogScript::Ask(Question question) {
    // A question with the same text and avatar takes over the place of the earlier one, callbacks
    // included, so that repeated requests do not pile up.
    const auto same = std::ranges::find_if(_questions, [&](const Question& other) {
        return other.Text == question.Text && other.AvatarId == question.AvatarId;
    });
    if (same != _questions.end()) {
        *same = std::move(question);
        return;
    }
    _questions.push_back(std::move(question));
    emit changed();
    Show();
}

// The member pointer picks which of the question's callbacks runs; without a waiting question
// nothing happens.
void DialogScript::Answer(Callback Question::* action) {
    if (_questions.empty()) return;
    const Question answered = std::move(_questions.front());
    _questions.pop_front();
    // Closed in between, so that the next question visibly arrives as a new one.
    std::deque<Question> waiting = std::exchange(_questions, {});
    Hide();
    for (Question& next : waiting) Ask(std::move(next));
    // Runs after the waiting questions are back in the queue, so a question asked by the action
    // lines up behind them.
    if (answered.*action) RunLogged(answered.*action, "[DialogScript]");
}

// Takes back the first question with this text and runs none of its callbacks. One further back
// goes unseen; the front one closes the dialog, which reopens if others wait.
void DialogScript::Withdraw(const std::string& text) {
    const auto asked = std::ranges::find(_questions, text, &Question::Text);
    if (asked == _questions.end()) return;
    if (asked != _questions.begin()) {
        _questions.erase(asked);
        return;
    }
    _questions.pop_front();
    std::deque<Question> waiting = std::exchange(_questions, {});
    Hide();
    for (Question& next : waiting) Ask(std::move(next));
}

QuestionDialogInputText::QuestionDialogInputText(ClientCode& client)
    : ClientScreen(client, "input", ViewUrl("Pelmix.Client", "InputView")) {}

void QuestionDialogInputText::Ask(TextQuestion question) {
    _question = std::move(question);
    _answer = ToQt(_question.InitialText);
    emit answerChanged();
    emit changed();
    Show();
}

QString QuestionDialogInputText::TextInfo() const {
    const QString prompt = ToQt(_question.TextInfo);
    return prompt.size() > 1 ? prompt : "Insert Text";
}

void QuestionDialogInputText::Ejra() {
    // The callback and the answer are held locally, since ok may call Ask and replace both
    // members.
    const auto ok = std::move(_question.Ok);
    const QString answer = _question.DigitsOnly ? ToLatinDigits(_answer) : _answer;
    Hide();
    // An empty answer, or one of 2000 or more UTF-16 units, closes the dialog without calling ok.
    // The size is checked after the digits are converted.
    if (ok && !answer.isEmpty() && answer.size() <= LongestAnswer)
        RunLogged([&] { ok(ToStd(answer)); }, "[QuestionDialogInputText]");
}

void QuestionDialogInputText::Cancel() {
    const Callback no = std::move(_question.No);
    Hide();
    if (no) RunLogged(no, "[QuestionDialogInputText]");
}

}  // namespace pelmix
