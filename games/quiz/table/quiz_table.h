// The quiz table: the question with its four options, the timer, the two lifelines and the players with one light a
// question. It draws each record whole and decides nothing: the server takes or refuses every request.
#pragma once

#include <QStringList>

#include "games/kit/table/game_table.h"
#include "games/quiz/records.h"
#include "platform/ui/list_model.h"

namespace pelmix::quiz {

class QuizTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(QuizTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(QString question READ Question NOTIFY changed)
    // Four rows in display order.
    Q_PROPERTY(pelmix::KeyedListModel* options READ Options CONSTANT)
    // The players, the best first.
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(int questionNumber READ QuestionNumber NOTIFY changed)
    Q_PROPERTY(int questionsCount READ QuestionsCount NOTIFY changed)
    // Options and lifelines take taps.
    Q_PROPERTY(bool touchable MEMBER _touchable NOTIFY changed)
    // The options take a tap: the question is open and the player's answer is not in yet.
    Q_PROPERTY(bool choosable READ Choosable NOTIFY changed)
    Q_PROPERTY(bool canDeleteTwo READ CanDeleteTwo NOTIFY changed)
    Q_PROPERTY(bool canSkip READ CanSkip NOTIFY changed)
    // The question's time runs.
    Q_PROPERTY(bool timerRunning MEMBER _timerRunning NOTIFY changed)
    // Set when the game is over; `endColor` is "win", "lose", "winners" or "over".
    Q_PROPERTY(QString endText READ EndText NOTIFY changed)
    Q_PROPERTY(QString endColor READ EndColor NOTIFY changed)
    // At the end, every player's right answers in one line.
    Q_PROPERTY(QString scores MEMBER _scores NOTIFY changed)

public:
    static constexpr int MostLights = 30;

    explicit QuizTable(ClientCode& client);

    KeyedListModel* Options() { return &_options; }
    KeyedListModel* Players() { return &_players; }
    QString Question() const { return ToQt(_last.QuestionText); }
    int QuestionNumber() const { return _last.ActiveQuestionNumber; }
    int QuestionsCount() const { return _last.QuestionsCount; }
    bool CanDeleteTwo() const;
    bool CanSkip() const;
    bool Choosable() const;
    QString EndText() const { return ToQt(_endText); }
    QString EndColor() const { return ToQt(_endColor); }

    // 0 to 3 choose that option; 4 and 5 are the lifelines. Nothing for a spectator.
    Q_INVOKABLE void SendToServer(int requestId);

private:
    // "white", "gray", "yellow", "green" or "red".
    struct OptionRow {
        int Index = 0;
        std::string Text;
        std::string State;
    };
    struct PlayerRow {
        std::string UserId;
        std::string Name;
        bool IsMe = false;
        // "green", "red" or "" for a question not yet played, one a shown light.
        QStringList Lights;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;

    void ReceiveFromServer(const QuizGame& info);
    void DrawOptions(const QuizGame& info);
    void DrawPlayers();
    void ShowEnd();
    const QuizGamePlayer* Me() const;

    QuizGame _last;
    ListModel<OptionRow> _options;
    ListModel<PlayerRow> _players;
    bool _touchable = false;
    bool _chosen = false;  // An option has gone for this question; the rules take one answer a question.
    bool _timerRunning = false;
    std::string _endText;
    std::string _endColor;
    QString _scores;
};

}  // namespace pelmix::quiz
