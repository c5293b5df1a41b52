// Hosts a DivOruzi battle in a room: the card selection, the loop that ticks every 16 ms on the room's clock, the
// requests of the players, and the end by a castle, by exits or by a vote. Each team is sent its own copy.
#pragma once

#include "games/action/divoruzi/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::divoruzi {

GameServerEntry ServerEntry();

inline constexpr Duration TickInterval = 16ms;

class DivOruziServer final : public GameBase {
public:
    explicit DivOruziServer(const Catalogue& catalogue) : _catalogue(catalogue) {}

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    // Everything, nothing hidden: for reports and tests.
    AnyRecord GetCurrentGameData() override;

    const Battle& State() const { return _battle; }
    Battle& MutableState() { return _battle; }
    bool Running() const { return _running; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return ViewFor(_battle, 0); }
    double Now() const;
    int TeamSeenBy(const std::string& spectator) const;
    void StartBattle();
    void Tick();
    // Sends each team its copy; false when nobody received one.
    bool SendGameDataToAllPlayers();
    // The battle has ended with a winner: credits his side. Return right after it.
    void HandleGameEnd();
    void Stop();

    const Catalogue& _catalogue;
    Battle _battle;
    bool _running = false;
    double _lastUpdate = 0;
};

}  // namespace pelmix::divoruzi
