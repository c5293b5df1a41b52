// Hosts a game of RoreZared in a room: passes the godfather's box round the table, takes the players' takes, runs the
// questioning with its killer window and search, sends every viewer his own view, and ends the game.
#pragma once

#include <map>
#include <optional>

#include "games/bluffing/rorezared/views.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::rorezared {

GameServerEntry ServerEntry();

class RoreZaredServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void DisposeGame() override;
    // A copy of the whole state, taken on the room's queue.
    AnyRecord GetCurrentGameData() override;
    // One who comes back is shown the table as it stands now, with the step that runs.
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;

    // The whole truth, for tests, which may also change it as no rule would.
    const RoreZaredRoom& State() const { return *_room; }
    RoreZaredRoom& Truth() { return *_room; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    // The event that tells a table which step runs, for a view sent in the middle of it.
    Announcement StepEvent() const;

    // The steps, in the order in which a game goes through them.
    void ShowBoxToGodfather();
    void ShowBox();
    // The next passer's step, from this place on.
    void PassFrom(size_t place);
    void EndPassStep(size_t place);
    void BeginQuestioning();
    void OnSticker(const std::string& sender, const std::string& index);
    void OnFloor(const std::string& sender, const std::string& target);
    void OnAccusation(const std::string& sender, const std::string& target);
    void StartWakeupKillerPhase(const std::string& target);
    void CloseKillerWindow();
    void StartGetItemsPhase(const std::string& target);
    void SearchAccused(const std::string& target);
    // Announces the caught thief; the game goes on unless his diamonds complete the godfather's, now or `after`.
    void AnnounceCaughtThief(const RoreZaredPlayer& thief, Duration after);
    void CheckDiamonds();
    void ContinueQuestioning();
    // Announces the winners, with the drivers that win with them, and ends the game. Return right after it.
    void Finish(const UserIds& winners, CubaRolls side);

    void BroadcastToPlayers(const Announcement& event = {}, Duration wait = {});
    void BroadcastToAll(const RoreZaredAction& event);
    void SendDataToOnePlayer(const RoreZaredAction& event, const std::string& userId);

    std::optional<RoreZaredRoom> _room;
    bool _disposed = false;
    // When each player's last sticker was shown.
    std::map<std::string, Duration> _stickers;
};

}  // namespace pelmix::rorezared
