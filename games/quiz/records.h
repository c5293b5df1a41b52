// What travels between the quiz server and its tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/room_settings.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::quiz {

inline constexpr char GameKey[] = "quiz";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 22;
// The text of an option position that the question does not fill.
inline constexpr char EmptyOption[] = "خالی";

// Request numbers of `QuizGameClientSendedInfo`: 0 to 3 choose that option.
inline constexpr int DeleteTwoRequest = 4;
inline constexpr int SkipRequest = 5;

// One question of the bank.
struct AQuestion {
    Text Question;
    std::vector<std::string> Options;  // Two to four, in display order.
    int CorrectAnswerID = 0;
};
PELMIX_RECORD(AQuestion, "AQuestion", Question, Options, CorrectAnswerID);

// A player's request.
struct QuizGameClientSendedInfo {
    Text Name;
    Text RoomId;
    int RequestID = -1;
};
PELMIX_RECORD(QuizGameClientSendedInfo, "QuizGameClientSendedInfo", Name, RoomId, RequestID);

struct QuizGamePlayer {
    Text Name;
    bool Exit = false;
    int PlayerSelectedID = -1;         // The option chosen for the current question.
    std::vector<bool> CorrectAnswers;  // One per finished round.
    int DeleteOption = 1;              // Uses of delete-two left.
    int Skip = 1;                      // Uses of skip left.
};
PELMIX_RECORD(QuizGamePlayer, "QuizGamePlayer", Name, Exit, PlayerSelectedID, CorrectAnswers, DeleteOption, Skip);

// The game as one viewer is shown it; the server's own copy has the same fields.
struct QuizGame {
    std::vector<GeneralKnowledgeTopics> TargetGeners;
    std::vector<QuizGamePlayer> Players;
    Text RoomID;
    int QuestionsCount = 0;
    int ActiveQuestionNumber = 0;  // From 1; 0 before the first question.
    std::vector<std::string> WinPlayerName;
    int Answer = -1;  // The correct option, in the record that closes a round.
    int AQuizTime = 10;
    bool EndGame = false;
    std::vector<int> UsedQuestionID;  // Never sent.
    Text QuestionText;
    Array<Text> Options = Array<Text>(4);
    bool NewTime = false;
    bool FirstSend = false;
    bool AnswerSended = false;
    bool CanGetAnswer = false;
    bool DeleteTwoOptions = false;
    std::vector<int> DeletedOptions;
    bool Skip = false;
    int AnswerID = -1;                  // The correct option, in the reply to the receiver's own skip.
    std::optional<AQuestion> Question;  // Never sent.
};
PELMIX_RECORD(QuizGame, "QuizGame", TargetGeners, Players, RoomID, QuestionsCount, ActiveQuestionNumber, WinPlayerName,
              Answer, AQuizTime, EndGame, UsedQuestionID, QuestionText, Options, NewTime, FirstSend, AnswerSended,
              CanGetAnswer, DeleteTwoOptions, DeletedOptions, Skip, AnswerID, Question);

// Travels both ways: the view from the server, the request from a client.
struct Net_QuizGameData {
    QuizGame QuizGame;
    std::optional<QuizGameClientSendedInfo> quizGameClientSendedInfo;
};
PELMIX_RECORD(Net_QuizGameData, "Net_QuizGameData", QuizGame, quizGameClientSendedInfo);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::quiz
