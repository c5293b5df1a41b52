// Hosts a game of ShadowCouncil in a room: deals the roles, runs the rounds of nomination, talk, vote and legislation
// with their veto, chaos and board powers, carries out the overseers' commands, sends each recipient his own messages,
// and ends the game.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "games/kit/server/game_base.h"
#include "games/kit/server/hidden_hands.h"
#include "games/kit/server/step_clock.h"
#include "games/roles/shadowcouncil/rules.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::shadowcouncil {

GameServerEntry ServerEntry();

class ShadowCouncilServer final : public GameBase, public HiddenHands {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnReturned(const std::string& userID) override;
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests, which may also change it as no rule would.
    const Council& State() const { return *_game; }
    Council& Truth() { return *_game; }
    bool IsPaused() const { return _phase.Held(); }
    // What a viewer may not see is dealt otherwise by the rules' `DealOtherwise`; a look at it takes the table's
    // state as a player or a spectator is sent it.
    bool SwapHandsHiddenFrom(Random& chance, const std::string& player) override;
    bool SwapHandsHiddenFromSpectators(Random& chance) override;
    std::string ShownOfHiddenTo(const std::string& viewer) const override;
    // Seconds left of the running step.
    float WaitTimer();

private:
    void Start() override;
    AnyRecord SpectatorView() override { return GetDataForSpectator(""); }

    // ---- Delivery (messages.cpp)
    void Complete(ServerData& data) const;
    void ClientCall(ServerData data);
    void BroadcastToSpectators(const ServerData& base);
    // Every player but `except`, then the spectators and overseers, who get `forSpectators` when given.
    void ToAll(const ServerData& base, const std::string& except = "",
               const std::optional<ServerData>& forSpectators = std::nullopt);
    void SendToOverseer(ServerData data);
    void SendOverseerWelcome(const std::string& overseer);
    std::vector<ClientInfoData> CreateClientInfos() const;
    ServerData GameDataFor(const std::string& id, bool withTeam) const { return GameDataOf(*_game, id, withTeam); }
    static ServerData GameDataOf(const Council& game, const std::string& id, bool withTeam);
    void ForceUpdateClient(const std::string& id);
    void AddGameLog(const std::string& type, const Text& actor, const Text& target, const std::string& detail);
    void BroadcastTalkPhaseEvent(TalkPhaseEvent event, const std::string& target, float seconds);
    void BroadcastModeratorEvent(const std::string& name, const std::string& target, float extra,
                                 const std::string& sender);
    void Deny(const std::string& id, const std::string& reason);

    // ---- Timers: one step runs at a time, and stands still while the game is paused.
    void StartTimer(float seconds, std::function<void()> then);
    void RunAfter(float seconds, std::function<void()> then) { StartTimer(seconds, std::move(then)); }
    void CancelPhase();
    void PauseGame();
    void ResumeGame();

    // ---- Requests
    void OnClientAction(const ClientData& request, const std::string& sender);
    void OnModeratorAction(const ClientData& request, const std::string& sender);
    void OnEmojie(const std::string& sender, const std::string& number);

    // ---- Rounds (rounds.cpp)
    void StartNewRound();
    void StartChancellorSelection();
    void OnNominee(int nominee);
    void ProceedAfterChancellorReselection();
    void OnConfirmChancellor(bool keep);
    void AskConfirmChancellor();
    void StartVotingPhase();
    void OnVote(Client& voter, bool yes);
    void CountVotes();
    void ShowRulesToPresident();
    void DisposeRule(int position);
    void ShowRulesToChancellor();
    void EnactFromHand(int position);
    void ApproveRule(Party card);
    void OnVetoRequest();
    void OnVetoResponse(bool accepted);
    void Chaos();
    void EndRound();
    bool CheckForWin();
    void EndGameAfter(float seconds, Party winner, WinReason reason);
    void EndGame(Party winner, WinReason reason);

    // ---- Talk, powers and exits (powers.cpp)
    void TransitionToTalkPhase();
    void ProcessNextSpeaker();
    void OnSpeakerTimeUp(const std::string& id);
    void EndTalkPhase();
    void OnRequestTalkTurn(const Client& sender);
    void OnCancelTalkTurn(const std::string& sender);
    void OnEndTalkTurn(const std::string& sender);
    void StartPower(Power power);
    void BoardActionExamine();
    void BoardActionExecute();
    void Execute(int target, const std::string& text);
    void BoardActionInvestigate();
    void Investigate(int target, const std::string& text);
    void BoardActionSelectNextPresident();
    void SelectPresident(int chosen, const std::string& text);
    void DisposeClient(const std::string& id);

    // True once the game is over or gone: return at once.
    bool Gone() const { return HasEnded() || !_game; }
    bool IsPresident(const std::string& id) const;
    bool IsChancellor(const std::string& id) const;
    const std::string& IdAt(int index) const { return _game->clients[index].id; }
    int DeckCount() const { return static_cast<int>(_game->rulesPile.size()); }
    int DiscardCount() const { return static_cast<int>(_game->rejectedRules.size()); }
    int PickIndex(const std::vector<int>& among);

    std::optional<Council> _game;
    std::map<std::string, Duration> _lastEmojie;
    // The running step, or the one that waits for the pause to end; and the end of a pause that nobody lifts.
    StepClock<std::function<void()>> _phase{[this]() -> KeyedTimers& { return Timers(); }, "phase",
                                            [this](const std::function<void()>& then) {
                                                if (!Gone() && then) then();
                                            }};
    StepClock<std::function<void()>> _autoResume{[this]() -> KeyedTimers& { return Timers(); }, "auto-resume",
                                                 [](const std::function<void()>& then) { then(); }};
};

}  // namespace pelmix::shadowcouncil
