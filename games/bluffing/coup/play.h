// One request, timer or exit played out over the state: what it shows on the way, and the outcome for the kit, with
// the phase's timer started or called off in the order the play asked.
#pragma once

#include "games/bluffing/coup/server.h"
#include "games/kit/server/table_play.h"

namespace pelmix::coup {

class CoupPlay {
public:
    CoupPlay(CoupTurns::State& state, Random& chance) : _state(state), CurrentGame(state.Game), _chance(chance) {}

    // Nothing shown and no timer touched is a request dropped.
    MoveOutcome Outcome() && { return std::move(_play).Outcome(); }
    // A random card out of the deck.
    std::string Draw() { return DrawCard(CurrentGame.Cards, _chance); }

    // requests.cpp. `own` marks the server's requests for the absent: they pass the spacing and the alive test.
    void ReceiveFromClient(const CoupClientSendedData& info, bool own);
    // turns.cpp
    void StartTimer();
    void HandleTimeout();
    void ChangeNobatContinue();
    void CoupFalls();
    void InspectorDone();
    // challenges.cpp
    void HandleChallengeResult();
    // server.cpp
    void Exit(const std::string& playerID);
    void BroadcastToAll();

private:
    // server.cpp
    void SendToPlayer(const std::string& player);
    // The phase's timer comes to `next` after `wait`, in place of any that runs.
    void StartPhase(Duration wait, CoupTurns::Phase next);
    void StopPhase();
    void Cancel() { _play.End(MoveOutcome::Cancelled()); }
    void EndGame(UserIds winners, UserIds losers) {
        _play.End(MoveOutcome::Over(std::move(winners), std::move(losers)).WithoutViews());
    }
    bool HasEnded() const { return _play.HasEnded(); }

    // requests.cpp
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
    void ChangeNobat(int delaySeconds);
    // The player the game waits on now, if one alone.
    std::string Awaited() const;
    // The private question goes to the player, and his timer starts.
    void AskPrivately(const std::string& player);

    CoupTurns::State& _state;
    CoupGame& CurrentGame;
    Random& _chance;
    TablePlay _play;
};

// The phase's timer, the one step of the rules.
inline constexpr char PhaseTimer[] = "phase";

}  // namespace pelmix::coup
