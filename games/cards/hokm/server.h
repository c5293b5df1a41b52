// Hosts a game of Hokm in a room: takes the moves, keeps the time, plays for robots and idlers, and sends the views.
#pragma once

#include <optional>

#include "games/cards/hokm/views.h"
#include "games/kit/server/game_base.h"
#include "games/kit/server/turn_clock.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm {

GameServerEntry ServerEntry();

class HokmServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    // The table with every hand shown.
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests, which may also change it as no rule would, such as by another deal.
    const hokmdavar& State() const { return currentGame; }
    hokmdavar& Truth() { return currentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    // In the order in which a hand goes through them.
    void StartHand();
    void OnTrumpChosen(const std::string& player, std::string_view key);
    void StartNextPlayerTurn();
    void OnCardPlayed(const std::string& player, std::string_view card);
    void FinishTrick();
    void ClearTrick();
    void FinishGame(Team winners);

    void SendHand(const std::string& player);
    void SendViews(Moment moment, const std::vector<VaraMonde>& revealed = {});

    std::optional<TurnClock> _turn;
    hokmdavar currentGame;
};

}  // namespace pelmix::hokm
