// The two dialogs that wait for an answer: yes or no, and a line of text.
#pragma once

#include <deque>

#include "client/core/client_screen.h"
#include "client/core/popups/requests.h"

namespace pelmix {

class DialogScript : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString text READ Vorodi NOTIFY changed)
    Q_PROPERTY(QString avatarId READ AvatarId NOTIFY changed)
    Q_PROPERTY(bool animated READ IsAnimated NOTIFY changed)

public:
    struct Question {
        std::string Text;
        Callback Ok;
        Callback No;
        std::string AvatarId;
        bool Animated = true;
    };

    explicit DialogScript(ClientCode& client);

    /// Shows it now, or after those that were asked before it. One that is waiting already is not asked twice.
    void Ask(Question question);
    /// Yes (ejra: carry out).
    Q_INVOKABLE void Ejra() { Answer(&Question::Ok); }
    Q_INVOKABLE void Cancel() { Answer(&Question::No); }
    /// Takes back a question that no longer stands, on screen or waiting, unanswered: the next one shows.
    void Withdraw(const std::string& text);

    QString Vorodi() const { return ToQt(Current().Text); }
    QString AvatarId() const { return ToQt(Current().AvatarId); }
    bool IsAnimated() const { return Current().Animated; }

private:
    void OnHidden() override { _questions.clear(); }
    const Question& Current() const;
    void Answer(Callback Question::* action);

    std::deque<Question> _questions;  ///< The first is on screen.
};

class QuestionDialogInputText : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString prompt READ TextInfo NOTIFY changed)
    Q_PROPERTY(bool digitsOnly READ IsDigitsOnly NOTIFY changed)
    Q_PROPERTY(QString answer MEMBER _answer NOTIFY answerChanged)

public:
    explicit QuestionDialogInputText(ClientCode& client);

    /// Replaces a question that is showing.
    void Ask(TextQuestion question);
    Q_INVOKABLE void Ejra();
    Q_INVOKABLE void Cancel();

    QString TextInfo() const;
    bool IsDigitsOnly() const { return _question.DigitsOnly; }

signals:
    void answerChanged();

private:
    void OnHidden() override { _question = {}; }

    TextQuestion _question;
    QString _answer;
};

}  // namespace pelmix
