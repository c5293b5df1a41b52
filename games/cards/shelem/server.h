// Hosts a game of Shelem in a room: takes the moves, keeps the time, plays for robots and idlers, and sends the views.
#pragma once

#include <functional>
#include <optional>

#include "games/cards/shelem/robot_play.h"
#include "games/cards/shelem/views.h"
#include "games/kit/server/game_base.h"
#include "games/kit/server/turn_clock.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::shelem {

GameServerEntry ServerEntry();

class ShelemGameServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    // What spectators see.
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests.
    const ShelemGameState& State() const { return CurrentGame; }
    ShelemGameState& State() { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    // In the order in which a hand goes through them.
    void StartRound();
    void NextClientTurn(bool stay);
    void OnBid(const std::string& player, std::string_view data);
    void AfterBid();
    void NextDoubleTurn();
    void NameHakem();
    void OnDiscard(const std::string& player, std::string_view data);
    void OnCard(const std::string& player, std::string_view data);
    void TakeTrickStep();
    void FinishHand();

    // The next step of the hand, replacing the wait that runs.
    void After(Duration wait, Action step);
    using Adjust = std::function<void(ServerActionDataShelem&, std::optional<int> position)>;
    void SendViews(ServerActionShelem action, const Adjust& adjust = {}, bool toSpectators = true);

    std::optional<TurnClock> _bidClock, _playClock, _discardClock;
    ShelemGameState CurrentGame;
    // What this table's robots have seen of the hand.
    RoundMemory _robotMemory;
};

}  // namespace pelmix::shelem
