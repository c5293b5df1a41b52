/*
 * Turns records and client calls into the state that the table's view binds to. A record sets the
 * viewer's role, the names and the room before `Draw` runs, so that a game can seat its players
 * from them, and one `changed` then covers the lot. Timer callbacks emit `changed` themselves,
 * since no record follows them. Hiding the table stops both timers and drops a return still
 * waiting.
 */
#include "games/kit/table/game_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"

namespace pelmix {
namespace {

constexpr Duration NoticeTime = std::chrono::milliseconds(2500);

}  // namespace

GameTable::GameTable(ClientCode& client, QString name, QUrl view)
    : ClientScreen(client, std::move(name), std::move(view)),
      _turnEnds(client.GetClock(), client.GetExecutor()),
      _noticeShown(client.GetClock(), client.GetExecutor()) {}

void GameTable::OnGameDataReceived(const Net_RoomOrGameData& record) {
    _isSpectator = false;
    for (const SessionUser& user : record.RoomData.users) {
        // Names are added and not removed here, so a user missing from a later record can still be
        // named until the table is hidden.
        _names[user.Profile.UserId] = user.Profile.Name;
        if (user.Profile.UserId == MyId()) _isSpectator = user.IsSpectator;
    }
    _roomId = record.RoomData.room.Roomid;
    Draw(record.GameData);
    emit changed();
}

const std::string& GameTable::MyId() const {
    return _client.MyId();
}

void GameTable::SeatPlayers(std::vector<std::string> players) {
    const auto viewer = std::ranges::find(players, MyId());
    // Brings the viewer to the front and keeps the order: a, b, c, d seen by c becomes c, d, a, b.
    // If the viewer is not listed, the rotation changes nothing.
    if (!_isSpectator) std::rotate(players.begin(), viewer, players.end());
    _places = std::move(players);
}

int GameTable::PlaceOf(const std::string& userId) const {
    const auto found = std::ranges::find(_places, userId);
    return found == _places.end() ? -1 : static_cast<int>(found - _places.begin());
}

std::string GameTable::NameOf(const std::string& userId) const {
    const auto found = _names.find(userId);
    return found == _names.end() ? std::string() : found->second;
}

void GameTable::StartTurnClock(Duration whole, Duration left, bool mine) {
    ++_turn;
    left = std::clamp(left, Duration(), whole);
    _turnSeconds = std::chrono::duration<double>(whole).count();
    _turnSecondsLeft = std::chrono::duration<double>(left).count();
    // A timer left from the last turn would otherwise set `_turnEnding` during this one; when the
    // turn is not the viewer's, nothing starts it again.
    _turnEnds.Stop();
    _turnEnding = false;
    _turnIsMine = mine && whole > Duration();
    if (mine) WatchTurnEnd(left);
}

void GameTable::WatchTurnEnd(Duration left) {
    _turnEnding = left > Duration() && left <= EndingTurn;
    if (left <= Duration()) return;
    // With 10 s left the timer first runs 7 s, then calls again with the remaining 3 s, which sets
    // the pulse and waits those out; the last call gets zero and ends the chain.
    const Duration next = _turnEnding ? left : left - EndingTurn;
    _turnEnds.Start(next, [this, rest = left - next] {
        WatchTurnEnd(rest);
        emit changed();
    });
}

bool GameTable::DeferReturn(std::function<void()> back) {
    if (!_returnHeld) return false;
    _deferredReturn = std::move(back);
    return true;
}

void GameTable::HoldReturn(bool held) {
    _returnHeld = held;
    // The stored return is emptied before it runs, so it runs once and may itself defer another.
    if (!held && _deferredReturn) std::exchange(_deferredReturn, nullptr)();
}

void GameTable::ShowNotice(QString text) {
    _notice = std::move(text);
    _noticeShown.Start(NoticeTime, [this] {
        _notice.clear();
        emit changed();
    });
    emit changed();
}

void GameTable::AnnounceEnd(bool won, std::string message, float messageSeconds, float returnSeconds) {
    _client.EndGameAction(returnSeconds);
    if (!message.empty()) _client.TimerWindowseOpen(std::move(message), messageSeconds);
    if (!std::exchange(_endAnnounced, true) && !_isSpectator) _client.PlaySound(won ? "win" : "lose");
}

void GameTable::Back() {
    // A spectator takes the app's back step: the table closes and the page under the room, which still plays the game,
    // comes back.
    if (_isSpectator)
        _client.Back();
    else
        _client.Games().AskToExitGame();
}

void GameTable::OnShown() {
    _endAnnounced = false;
    // `OnHidden` compares with this count, so a notice opened before the table showed does not
    // make it hide one.
    _noticesBefore = _client.Pop().TimerWindowse.Opened();
    Reset();
    emit changed();
}

void GameTable::OnHidden() {
    // What the game told or asked while the table stood goes with it: a lapse's notice, its result, whether to leave
    // the game that is over now.
    if (_client.Pop().TimerWindowse.Opened() > _noticesBefore) _client.Pop().TimerWindowse.Hide();
    _client.Pop().Dialog.Withdraw(ExitGameQuestion);
    _turnEnds.Stop();
    _turnEnding = _turnIsMine = false;
    _noticeShown.Stop();
    _notice.clear();
    _returnHeld = false;
    _deferredReturn = nullptr;
    // The request needs the role and the room id, so it goes out before both are cleared.
    if (_isSpectator && !_roomId.empty()) SendRemoveSpectatorRequest();
    _isSpectator = false;
    _roomId.clear();
    _places.clear();
    _names.clear();
}

void GameTable::SendRemoveSpectatorRequest() {
    _client.SendDataToServer(
        Net_UpdateRoom{.ActionType = RoomActionType::RemoveSpectator, .Profile = _client.MyProfile, .roomid = _roomId});
}

}  // namespace pelmix
