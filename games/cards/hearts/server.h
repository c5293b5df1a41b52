// Hosts a game of Hearts in a room: deals, runs the pass and the tricks, scores the rounds, plays for robots and
// idlers, and sends every event to each player and to the spectators.
#pragma once

#include "games/cards/hearts/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hearts {

GameServerEntry ServerEntry();

class HeartsServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    AnyRecord GetCurrentGameData() override;
    // A returning player is given the whole table, not the last single event he was sent, and is asked again for
    // his three cards while the pass waits for them.
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;

    // The whole truth, for tests.
    const Game& State() const { return _game; }
    Game& State() { return _game; }
    int TrackNumber() const { return _trackingNumber; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    void StartNextRound();
    void OpenPassing();
    void OnPassCards(int seat, const std::optional<Cards>& cards);
    void OnCardPassTimeout();
    void ProceedCardPass();
    void StartNextTrick();
    void StartNextTurn();
    void OnTurnTimeout(int seat);
    void OnPlayCard(int seat, const Card& card);
    void ProceedTrick();
    void ProceedRound();
    void FinishGame();

    // The one wait of the game; a new one replaces it.
    void StartTimeout(Duration delay, Action onTimeout);
    void CancelTimeout();

    server_data::Initialize InitializeData(std::optional<int> seat) const;
    HeartsServerMessage Message(HeartsServerAction action, std::string actionData, std::optional<int> seat) const;
    // `payload(seat)` is each player's; a null seat asks for the spectators'.
    template <class Payload>
    void SendToAll(HeartsServerAction action, Payload payload);
    void SendToAll(HeartsServerAction action);

    Game _game;
    int _trackingNumber = -1;
    bool _passingOpen = false;
};

}  // namespace pelmix::hearts
