// Hosts a quiz in a room: asks the questions, takes the choices and lifelines, keeps the time and names the winners.
#pragma once

#include "games/kit/server/game_base.h"
#include "games/quiz/views.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::quiz {

// The table of questions in the quiz's content folder.
inline constexpr char QuestionsFileName[] = "questions.csv";

// Draws from the bank that it reads from its content.
GameServerEntry ServerEntry();

class QuizServer final : public GameBase {
public:
    // Without a loaded bank, every game is cancelled when it starts.
    explicit QuizServer(std::shared_ptr<const CSVParser> bank) : _bank(std::move(bank)) {}

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    AnyRecord GetCurrentGameData() override;

    const QuizGameData& State() const { return _game; }
    QuizGameData& Truth() { return _game; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    void AskQuestion(bool first);
    void StartRoundTimer();
    void ProcessEndOfRound();
    void StartNextRoundAfterDelay();
    // Sends the end of the game and ends it when it is over. Return right after a true.
    bool CheckEndGame();

    void BroadcastGameState();
    void BroadcastToPlayer(const std::string& player);

    const std::shared_ptr<const CSVParser> _bank;
    QuizGameData _game;
    bool _started = false;
    std::optional<QuizGame> _lastShared;
};

}  // namespace pelmix::quiz
