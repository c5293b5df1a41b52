// What every game's table shares: who is watching, who sits where from the viewer's side, and leaving as a spectator.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/core/client_screen.h"
#include "client/core/game_client.h"
#include "platform/async/date_time.h"
#include "platform/async/timer.h"

namespace pelmix {

class AnyRecord;

// How long before its end the viewer's own turn is felt.
inline constexpr Duration EndingTurn = std::chrono::seconds(3);

class GameTable : public ClientScreen, public IGameTable {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isSpectator READ IsSpectator NOTIFY changed)
    // Counts the turns started; each starts the turn bar anew, with `turnSecondsLeft` of the turn's `turnSeconds`.
    Q_PROPERTY(int turn MEMBER _turn NOTIFY changed)
    Q_PROPERTY(double turnSeconds MEMBER _turnSeconds NOTIFY changed)
    Q_PROPERTY(double turnSecondsLeft MEMBER _turnSecondsLeft NOTIFY changed)
    // The viewer's own turn is in its last seconds: his turn bar pulses, so that its end never comes unseen.
    Q_PROPERTY(bool turnEnding MEMBER _turnEnding NOTIFY changed)
    // The running turn clock is the viewer's own.
    Q_PROPERTY(bool turnIsMine MEMBER _turnIsMine NOTIFY changed)
    // A short line of the table's own, such as why a tapped card cannot be played; `TableNotice.qml` shows it.
    Q_PROPERTY(QString notice MEMBER _notice NOTIFY changed)

public:
    GameTable(ClientCode& client, QString name, QUrl view);

    Screen& Panel() final { return *this; }
    // The table's Back: a player is asked whether to leave the game, a spectator goes back where he came from.
    Q_INVOKABLE void Back();
    void OnGameDataReceived(const Net_RoomOrGameData& record) final;
    bool DeferReturn(std::function<void()> back) final;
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

    // The turn bar starts again: a turn of `whole` has `left` of it left, as the view says. `mine` when the turn is
    // the viewer's own: its bar pulses for the last `EndingTurn` of it.
    void StartTurnClock(Duration whole, Duration left, bool mine);
    void StartTurnClock(Duration whole, bool mine) { StartTurnClock(whole, whole, mine); }
    // No turn runs: the bar stops.
    void StopTurnClock() { StartTurnClock(Duration(), false); }

    // While held, the end of the game does not take the player back to the room; letting go does, if it is due.
    void HoldReturn(bool held);

    // The notice line says this for a few seconds.
    void ShowNotice(QString text);

    // The game is over: the message shows for `seconds`, after which the client returns to the room; a table that
    // shows the result on its own panel passes none. A player hears whether he won, once a game, however many records
    // repeat the end.
    void AnnounceEnd(bool won, std::string message, float seconds) {
        AnnounceEnd(won, std::move(message), seconds, seconds);
    }
    // The same, for a game whose return to the room waits longer than its message stands.
    void AnnounceEnd(bool won, std::string message, float messageSeconds, float returnSeconds);

    void OnShown() override;
    void OnHidden() override;

private:
    void SendRemoveSpectatorRequest();
    // `turnEnding` for the viewer's turn with `left` of it left, and the timer for its next change.
    void WatchTurnEnd(Duration left);

    int _turn = 0;
    double _turnSeconds = 0;
    double _turnSecondsLeft = 0;
    bool _turnEnding = false;
    bool _turnIsMine = false;
    Timer _turnEnds;
    QString _notice;
    bool _returnHeld = false;
    std::function<void()> _deferredReturn;
    Timer _noticeShown;
    bool _endAnnounced = false;
    // The app's timed notices opened before the table showed.
    int _noticesBefore = 0;

    bool _isSpectator = false;
    std::string _roomId;
    std::vector<std::string> _places;
    std::map<std::string, std::string> _names;
};

}  // namespace pelmix
