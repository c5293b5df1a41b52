#include "games/quiz/server.h"

#include <algorithm>

#include "games/quiz/descriptor.h"
#include "protocol/game_types.h"

namespace pelmix::quiz {
namespace {

constexpr Duration AnswerShown = 3s;
constexpr char QuestionTimer[] = "question";
constexpr char PauseTimer[] = "pause";

UserIds People(const std::vector<std::string>& ids) {
    UserIds people;
    for (const std::string& id : ids) {
        if (!IsRobotId(id) && std::ranges::find(people, id) == people.end()) people.push_back(id);
    }
    return people;
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_QuizGameData>([](const Net_QuizGameData& move) {
            const QuizGameClientSendedInfo request = move.quizGameClientSendedInfo.value_or(QuizGameClientSendedInfo());
            return MoveAddress{request.RoomId, request.Name};
        })},
        .LoadContent = [](const std::filesystem::path& folder, Random& random) -> GameContent {
            return CSVParser::Load(folder / QuestionsFileName, random);
        },
        .Create = [](const GameContent& bank) { return std::make_unique<QuizServer>(ContentAs<CSVParser>(bank)); },
    };
}

void QuizServer::Start() {
    if (!_bank || !_bank->IsDataLoaded) return Cancel();
    const UserIds players = Host().Room().GetSeatedUserIds();
    if (players.size() < 2) return Cancel();

    const Settings settings = Settings::Of(Host().Room().room);
    _game = NewGame(Host().Room().room.Roomid, settings.QuestionsCount, players,
                    settings.GenerList.empty() ? std::vector{GeneralKnowledgeTopics::GeneralKnowledge}
                                               : FilterGenres(*_bank, settings.GenerList));
    _started = true;
    AskQuestion(/*first=*/true);
}

void QuizServer::AskQuestion(bool first) {
    if (!NextQuestion(_game, *_bank, Host().GetRandom())) {
        CheckEndGame();
        return;
    }
    _game.NewTime = true;
    _game.FirstSend = first;
    _game.CanGetAnswer = true;
    BroadcastGameState();
    _game.NewTime = false;
    _game.FirstSend = false;
    StartRoundTimer();
}

void QuizServer::StartRoundTimer() {
    Timers().StartTimer(QuestionTimer, std::chrono::seconds(_game.AQuizTime), [this] { ProcessEndOfRound(); });
}

void QuizServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* carrier = data.As<Net_QuizGameData>();
    if (!_started || !carrier || !carrier->quizGameClientSendedInfo) return;
    const QuizGameClientSendedInfo& request = *carrier->quizGameClientSendedInfo;
    const QuizGamePlayer* player = FindPlayer(_game, senderID);
    if (!player || player->Exit || request.RoomId != _game.RoomID || request.Name != senderID) return;

    const int id = request.RequestID;
    if (id >= 0 && id <= 3) {
        if (!Choose(_game, senderID, id)) return;
        BroadcastToPlayer(senderID);
    } else if (id == DeleteTwoRequest) {
        if (!DeleteTwo(_game, senderID)) return;
        _game.DeleteTwoOptions = true;
        BroadcastToPlayer(senderID);
        _game.DeleteTwoOptions = false;
        _game.DeletedOptions.clear();
    } else if (id == SkipRequest) {
        if (!SkipQuestion(_game, senderID)) return;
        _game.Skip = true;
        BroadcastToPlayer(senderID);
        _game.Skip = false;
        _game.AnswerID = -1;
    } else {
        return;
    }
    if (AllAnswered(_game)) ProcessEndOfRound();
}

void QuizServer::OnPlayerExited(const std::string& playerID) {
    QuizGamePlayer* player = _started ? FindPlayer(_game, playerID) : nullptr;
    if (!player || player->Exit) return;
    player->Exit = true;
    // The room would stay in game for its spectators.
    if (std::ranges::all_of(_game.Players, &QuizGamePlayer::Exit)) return Cancel();
    if (_game.CanGetAnswer && AllAnswered(_game)) ProcessEndOfRound();
}

void QuizServer::ProcessEndOfRound() {
    if (!_game.CanGetAnswer) return;
    Timers().CancelTimer(QuestionTimer);
    CheckAnswers(_game);
    _game.AnswerSended = true;
    _game.Answer = _game.Question ? _game.Question->CorrectAnswerID : -1;
    BroadcastGameState();
    _game.AnswerSended = false;
    _game.CanGetAnswer = false;
    _game.Answer = -1;
    StartNextRoundAfterDelay();
}

void QuizServer::StartNextRoundAfterDelay() {
    Timers().StartTimer(PauseTimer, AnswerShown, [this] {
        if (!CheckEndGame()) AskQuestion(/*first=*/false);
    });
}

bool QuizServer::CheckEndGame() {
    if (!IsOver(_game, *_bank) && std::ssize(_game.UsedQuestionID) == _game.ActiveQuestionNumber) return false;
    _game.WinPlayerName = Winners(_game);
    _game.EndGame = true;
    _game.NewTime = false;
    _game.CanGetAnswer = false;
    BroadcastGameState();

    UserIds losers;
    for (const QuizGamePlayer& player : _game.Players) {
        if (std::ranges::find(_game.WinPlayerName, player.Name.Str()) == _game.WinPlayerName.end())
            losers.push_back(player.Name);
    }
    EndGame(People(_game.WinPlayerName), People(losers));
    return true;
}

void QuizServer::BroadcastGameState() {
    _lastShared = SharedView(_game);
    const Net_QuizGameData carrier{.QuizGame = *_lastShared};
    std::vector<std::string> players;
    for (const QuizGamePlayer& player : _game.Players) players.push_back(player.Name);
    SendToEachPlayer(players, [&](const std::string&) { return carrier; });
    SendToSpectators([&] { return carrier; });
}

void QuizServer::BroadcastToPlayer(const std::string& player) {
    if (IsRobotId(player)) return;
    SendToEachPlayer({player},
                     [&](const std::string&) { return Net_QuizGameData{.QuizGame = PlayerView(_game, player)}; });
}

AnyRecord QuizServer::SpectatorView() {
    if (!_lastShared) return {};
    return Net_QuizGameData{.QuizGame = *_lastShared};
}

AnyRecord QuizServer::GetCurrentGameData() {
    QuizGame whole = _game;
    return Net_QuizGameData{.QuizGame = whole};
}

}  // namespace pelmix::quiz
