// Hosts a game of Arrowfell in a room: the set-up, the turns with their clock, walking, healing shots and the
// server's own flight of every arrow, exits and the cancel vote. Robots only fill seats: their turns run out.
#pragma once

#include <map>
#include <memory>

#include "games/action/arrowfell/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::arrowfell {

// The maps of the game's content folder; null, and an error logged, when they are missing. A game without them cancels
// itself.
std::shared_ptr<const MapSet> LoadMaps(const std::filesystem::path& folder);

GameServerEntry ServerEntry();

class ArrowfellServer final : public GameBase {
public:
    explicit ArrowfellServer(std::shared_ptr<const MapSet> maps) : _maps(std::move(maps)) {}

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    // A copy: the room writes it into crash reports.
    AnyRecord GetCurrentGameData() override { return Net_ArrowfellData{.GameData = CurrentGame}; }
    // The game as it stands: his last record may be an arrow long landed, and its clock has run on since.
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;

    const ArrowfellGame& State() const { return CurrentGame; }
    const MapSet& Maps() const { return *_maps; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    void SetPlayerInformation(const ArrowfellClientSendedData& info);
    void BeginWar();
    void TakeShot(const ArrowfellClientSendedData& info, int shooter);
    void TakeWeaponChange(int holder);
    void TakeMove(const ArrowfellClientSendedData& info, int holder);
    void OnTimerCompleted();
    // Counts `delaySeconds` + the turn time; the turn's walk is measured from now.
    void StartTimer(float delaySeconds);
    void SendToAllPlayers();
    // The state with the time left of the running turn.
    Net_ArrowfellData Snapshot();
    // Ends with the winners in the state. Return right after it.
    void EndGameWithResult();
    // Sends `state` labelled for one event, then keeps the state that it had.
    void SendLabelled(ArrowFellGameState label);

    std::shared_ptr<const MapSet> _maps;
    ArrowfellGame CurrentGame;
    bool _running = false;
    Duration _turnStart{};
    std::map<std::string, int> _missedTurns;  // In a row, by person.
};

}  // namespace pelmix::arrowfell
