// Hosts a game of Uno in a room: deals, judges every play, plays out the cards' effects, plays for robots, draws for
// idlers and copes with players who leave.
#pragma once

#include "games/cards/uno/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::uno {

GameServerEntry ServerEntry();

class UnoServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    // The game goes on without him.
    void OnPlayerExited(const std::string& playerID) override;
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests.
    const Game& State() const { return _game; }
    Game& State() { return _game; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return SpectatorJoinView(_game, ""); }

    void OnClientAction(const ClientActionData& action);
    void NextClientTurn();
    void OnTurnTimeout();
    void HandleNoPlayableCard();
    void HandlePlayCard(Client& player, const std::string& name);
    void ProcessCardEffect(const std::string& player, const Card& card);
    void StartColorSelection(const std::string& player);
    void HandleSelectColor(Client& player, CardColor color);
    void HandleWinner(const std::string& winner);
    void RobotPlay();
    void GivePenalty(Client& player, int count);

    // A step of the running turn, dropped if the turn ends before it is due.
    void After(const char* key, Duration delay, Action step);
    // The one timer that a play or a colour stops.
    void StartTimer(Duration delay, Action step);
    void CancelTimer();

    void SendResync(const Client& player);
    UserIds UserIdsOf() const;
    // Each player's view, with `fill(player, view)` adding what that kind carries; spectators get a copy of the view
    // of `spectatorsFrom`.
    template <class Fill>
    void SendViews(ServerAction action, const std::string& spectatorsFrom, Fill fill);

    Game _game;
    Random _robotChance{0};
    bool _processing = false;
    int _turnSerial = 0;
};

}  // namespace pelmix::uno
