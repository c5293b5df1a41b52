// What every game's table shares: who is watching, who sits where from the viewer's side, and leaving as a spectator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/core/client_screen.h"
#include "client/core/game_client.h"

namespace pelmix {

class AnyRecord;

class GameTable : public ClientScreen, public IGameTable {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isSpectator READ IsSpectator NOTIFY changed)

public:
    using ClientScreen::ClientScreen;

    Screen& Panel() final { return *this; }
    void OnGameDataReceived(const Net_RoomOrGameData& record) final;
    bool IsSpectator() const { return _isSpectator; }

protected:
    // Takes over the record's game data, if it is this game's; `changed` is emitted afterwards.
    virtual void Draw(const AnyRecord& gameData) = 0;
    // Forgets the last game; runs each time the table is shown.
    virtual void Reset() = 0;

    const std::string& MyId() const;
    const std::string& RoomId() const { return _roomId; }

    // Seats the players round the table in their order, the viewer at place 0; a spectator sees them as they are.
    void SeatPlayers(std::vector<std::string> players);
    // The players by place.
    const std::vector<std::string>& Mylist() const { return _places; }
    // -1 for somebody who is not playing.
    int PlaceOf(const std::string& userId) const;
    // Remembered, so that a player who has left keeps his name.
    std::string NameOf(const std::string& userId) const;

    void OnShown() override;
    void OnHidden() override;

private:
    void SendRemoveSpectatorRequest();

    bool _isSpectator = false;
    std::string _roomId;
    std::vector<std::string> _places;
    std::map<std::string, std::string> _names;
};

}  // namespace pelmix
