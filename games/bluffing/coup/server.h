// Hosts a game of Coup in a room: judges every request, bounds every wait with a timer, plays for robot seats and
// sends each viewer his copy. Its parts: server.cpp hosts and sends, requests.cpp takes requests and turn actions,
// answers.cpp the confirmations, blocks, bomb, exchange and inspection, challenges.cpp challenges and card losses,
// turns.cpp the timers and the passing of the turn.
#pragma once

#include <map>

#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/robot.h"
#include "games/bluffing/coup/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::coup {

GameServerEntry ServerEntry();

// How long each wait lasts.
inline constexpr Duration TimerSeconds = std::chrono::seconds(10);
inline constexpr Duration BombSeconds = std::chrono::seconds(15);
inline constexpr Duration CoupSeconds = std::chrono::seconds(7);
inline constexpr Duration RevealSeconds = std::chrono::seconds(5);
inline constexpr Duration InspectorExtraSeconds = std::chrono::seconds(15);
// One request a player every half second.
inline constexpr Duration MinActionInterval = std::chrono::milliseconds(500);

class CoupServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    // The whole truth, the deck and every hand with it, for a crash report.
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    // Robot seats play through it; without one they are left to the timers.
    void SetAI(std::unique_ptr<CoupAI> coupAI) { ai = std::move(coupAI); }

    // The whole truth, for tests.
    const CoupGame& State() const { return CurrentGame; }
    // Who owes a card in `WaitForSelectDestroyedCard`.
    const std::string& Owing() const { return _owing; }

private:
    // server.cpp
    void Start() override;
    AnyRecord SpectatorView() override;
    void CreateGame(const UserIds& players, const Settings& options);
    void BroadcastToAll(bool isFinalData = false);
    void BroadcastToSpectators();
    void SendToPlayer(const std::string& player);
    // The game is about to end: its timers and robots stop.
    void Finish();
    void TriggerAI();
    // A random card out of the deck.
    std::string Draw();
    std::string TakeCard(int index);
    int GetRandomInt(int minValue, int maxValue);

    // requests.cpp. `own` marks the server's requests for the absent: they pass the spacing and the alive test.
    void ReceiveFromClient(const CoupClientSendedData& info, bool own);
    bool ValidateAction(const CoupClientSendedData& info, bool own);
    bool ValidateTurnAction(const CoupClientSendedData& info) const;
    // The request answers the wait in force: the state is `state` and the sender the one it waits on.
    bool Expects(const CoupClientSendedData& info, GameState state, const std::string& sender) const;
    void OpenWindow(const CoupClientSendedData& info, const char* role);
    void Encome(const CoupClientSendedData& info);
    void ChangeFaction(const CoupClientSendedData& info, bool own);
    void Coup(const CoupClientSendedData& info);
    CoupClientSendedData MadeUp(const std::string& player, RequestType request) const;

    // answers.cpp
    void Block(const CoupClientSendedData& info, const char* blocks, const char* role);
    void BombMove(const CoupClientSendedData& info);
    void Confirm(const CoupClientSendedData& info);
    void Settle();
    void CommonEnd();
    void Explode(const std::string& holder);
    void MoveBomb();
    void SelectChangedCard(const CoupClientSendedData& info);
    void ShowToInspector(const CoupClientSendedData& info);
    void BazrasReply(const CoupClientSendedData& info);
    void AskToShow();
    void OfferExchange();
    // A claim, block or bomb move is announced and waits for its answers under a fresh timer.
    void AnnounceClaim();
    // The response window closes before one player is asked privately.
    void CloseWindow();
    // The outcome of the turn's action, shown to all.
    void Announce(bool result);
    // An exchange or an inspection is over.
    void EndPrivateStep();

    // challenges.cpp
    void Challenge(const CoupClientSendedData& info);
    void HandleChallengeResult();
    void HandlePostChallengeAction();
    void DestroyCard(const CoupClientSendedData& info);
    void SettleLoss();
    void HandleBlockingChallengeResult();
    void HandleMainChallengeResult();
    void AskForCard(const std::string& player);
    void ResetChallengeState();
    // The challenge's own fields are cleared; the claim stays.
    void EndChallenge();
    // The challenge and the claim are over: the turn passes.
    void PassTurn();

    // turns.cpp
    void StartTimer();
    void HandleTimeout();
    void ChangeNobat(int delaySeconds);
    void ChangeNobatContinue();
    // The player the game waits on now, if one alone.
    std::string Awaited() const;
    // The private question goes to the player, and his timer starts.
    void AskPrivately(const std::string& player);

    CoupGame CurrentGame;
    std::unique_ptr<CoupAI> ai;
    std::string _owing;
    std::map<std::string, Duration> lastActionTime;
};

// The room's one running phase: starting one replaces the last.
inline constexpr char PhaseTimer[] = "phase";

}  // namespace pelmix::coup
