// Hosts a game of Coup in a room: judges every request, bounds every wait with a timer, plays for robot seats and
// sends each viewer his copy.
#pragma once

#include <map>

#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/robot.h"
#include "games/bluffing/coup/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::coup {

GameServerEntry ServerEntry();

class CoupServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return {}; }

    // Robot seats play through it; without one they are left to the timers.
    void SetAI(std::unique_ptr<CoupAI> coupAI) { ai = std::move(coupAI); }

    // The whole truth, for tests.
    const CoupGame& State() const { return CurrentGame; }
    // Who owes a card in `WaitForSelectDestroyedCard`.
    const std::string& Owing() const { return _owing; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    // `own` marks the server's requests for the absent: they pass the spacing and the alive test.
    void ReceiveFromClient(const CoupClientSendedData& info, bool own);
    bool ValidateAction(const CoupClientSendedData& info, bool own);

    void OpenWindow(const CoupClientSendedData& info, const char* role, bool withTarget);
    void Encome(const CoupClientSendedData& info);
    void ChangeFaction(const CoupClientSendedData& info, bool own);
    void Coup(const CoupClientSendedData& info);
    void Block(const CoupClientSendedData& info, const char* blocks, const char* role);
    void BombMove(const CoupClientSendedData& info);
    void Confirm(const CoupClientSendedData& info);
    void Settle();
    void SelectChangedCard(const CoupClientSendedData& info);
    void ShowToInspector(const CoupClientSendedData& info);
    void BazrasReply(const CoupClientSendedData& info);
    void Challenge(const CoupClientSendedData& info);
    void HandleChallengeResult();
    void HandlePostChallengeAction();
    void DestroyCard(const CoupClientSendedData& info);
    void SettleLoss();
    void HandleBlockingChallengeResult();
    void HandleMainChallengeResult();

    void AskForCard(const std::string& player);
    void AskToShow();
    void OfferExchange();
    void ResetChallengeState();
    void CommonEnd();

    void StartTimer();
    void HandleTimeout();
    void ChangeNobat(int delaySeconds);
    void ChangeNobatContinue();
    void Explode(const std::string& holder);
    // The player the game waits on now, if one alone.
    std::string Awaited() const;

    void CreateGame(const UserIds& players, const Settings& options);
    void BroadcastToAll(bool isFinalData = false);
    void BroadcastToSpectators();
    // The game is over: nothing of it runs any more.
    void Finish();
    void SendToPlayer(const std::string& player);
    void TriggerAI();

    CoupClientSendedData MadeUp(const std::string& player, RequestType request) const;
    // A random card out of the deck.
    std::string Draw();
    std::string TakeCard(int index);
    int GetRandomInt(int minValue, int maxValue);

    CoupGame CurrentGame;
    std::unique_ptr<CoupAI> ai;
    std::string _owing;
    std::map<std::string, Duration> lastActionTime;
    bool _ended = false;
};

}  // namespace pelmix::coup
