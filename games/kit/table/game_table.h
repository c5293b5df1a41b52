// What every game's table shares: who is watching, who sits where from the viewer's side, and leaving as a spectator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/core/client_screen.h"
#include "client/core/game_client.h"
#include "platform/async/date_time.h"

namespace pelmix {

class AnyRecord;

class GameTable : public ClientScreen, public IGameTable {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isSpectator READ IsSpectator NOTIFY changed)
    // Counts the turns started; each starts the turn bar anew, with `turnSecondsLeft` of the turn's `turnSeconds`.
    Q_PROPERTY(int turn MEMBER _turn NOTIFY changed)
    Q_PROPERTY(double turnSeconds MEMBER _turnSeconds NOTIFY changed)
    Q_PROPERTY(double turnSecondsLeft MEMBER _turnSecondsLeft NOTIFY changed)

public:
    using ClientScreen::ClientScreen;

    Screen& Panel() final { return *this; }
    // The table's Back: a player is asked whether to leave the game, a spectator goes back to the room.
    Q_INVOKABLE void Back();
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
    const std::vector<std::string>& Places() const { return _places; }
    // -1 for somebody who is not playing.
    int PlaceOf(const std::string& userId) const;
    // Remembered, so that a player who has left keeps his name.
    std::string NameOf(const std::string& userId) const;

    // The turn bar starts again: a turn of `whole` has `left` of it left, as the view says.
    void StartTurnClock(Duration whole, Duration left);
    void StartTurnClock(Duration whole) { StartTurnClock(whole, whole); }

    // The game is over: the message shows for `seconds`, after which the client returns to the room. A player hears
    // whether he won, once a game, however many records repeat the end.
    void AnnounceEnd(bool won, std::string message, float seconds);

    void OnShown() override;
    void OnHidden() override;

private:
    void SendRemoveSpectatorRequest();

    int _turn = 0;
    double _turnSeconds = 0;
    double _turnSecondsLeft = 0;
    bool _endAnnounced = false;

    bool _isSpectator = false;
    std::string _roomId;
    std::vector<std::string> _places;
    std::map<std::string, std::string> _names;
};

}  // namespace pelmix
