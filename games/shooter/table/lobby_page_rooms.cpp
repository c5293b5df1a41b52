// The lobby page's rooms: the list as it is shown, a room joined (with its password where it has one), found or
// made, and the match that it leads to.
#include "games/shooter/table/lobby_page.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_list_item.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {
namespace {

// A join that failed lifts the black cover of its flow over this long.
constexpr double JoinFailedLift = 0.3;

}  // namespace

QString ZorvShownRoomName(const std::string& name) {
    const bool matchId = name.size() == 32 && std::ranges::all_of(name, [](char c) {
                             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                         });
    if (!matchId) return ToQt(name);
    return QString::fromUtf8("مسابقه‌ی اتاق پلمیکس · ") + ToQt(name.substr(0, 4)).toUpper();
}

void ShooterLobbyPage::OnJoined() {
    // What the room shows replaces the join's cover; under the black one of its flow the join's words stay until
    // the room shows.
    _joining.reset();
    if (!_roomCover) ShowEmptyLoading(false);
    PrepareMatch(*_stage);
    PublishCard();
}

void ShooterLobbyPage::CheckRoomMatch() {
    if (!_stage->onMap() || _offline->Stage() == _stage.get()) return;
    // A new match takes the player's choices as they stand now.
    PrepareMatch(*_stage);
    PublishCard();
    // The match shows over the lobby, which it leaves uncovered.
    LiftRoomCover(0);
    _offline->ShowRoomMatch(*_stage);
    _idleCheck = std::make_unique<shooter::zv_AFKWatch>(*_stage->world());
}

// The lobby's rooms as its list shows them: not the room this phone just made while it is inside it, and on
// production servers none that cannot be joined.
void ShooterLobbyPage::RoomListChanged() {
    _roomList.SetRoomList(&_lobby->ShownRooms(), true,
                          {.JustCreatedRoom = _lobby->JustCreatedRoomName(),
                           .InsideRoom = _session->Network.InRoom(),
                           .Production = _production.IsActive(),
                           .Directory = &_lobby->MasterSession});
    if (_quorlen->UsesRealtimeBackend()) _quorlen->UpdateCachedRoomList(_lobby->ShownRooms());
    std::vector<Row> rows;
    for (const shooter::RoomListEntry* entry : _roomList.Rows()) {
        const shooter::RoomListEntry& room = *entry;
        shooter::zv_RoomListItemUI texts([this](shooter::GameMode mode) { return _content->GoalNameOf(mode); });
        texts.SetInfo(room);
        rows.push_back({.Key = ToQt(room.Name),
                        .Name = ZorvShownRoomName(texts.RoomNameText),
                        .Map = ToQt(texts.MapNameText),
                        .Players = ToPersianDigits(ToQt(texts.PlayersText)),
                        .Mode = ToQt(texts.GameModeText),
                        .Goal = ToQt(texts.MaxKillText),
                        .Scene = ToQt(room.Properties->ReadString(shooter::Keys::SceneNameKey)),
                        .Full = texts.ShowFullText,
                        .Private = texts.ShowPrivate});
    }
    _rows.Assign(std::move(rows));
    _loading = false;
    emit changed();
    if (!_friendRoom.empty() && std::ranges::find(_lobby->ShownRooms(), _friendRoom, &shooter::RoomListEntry::Name) !=
                                    _lobby->ShownRooms().end()) {
        join(ToQt(std::exchange(_friendRoom, {})));
    }
}

void ShooterLobbyPage::JoinFriendRoom(const std::string& room) {
    _friendRoom = room;
    Show();
    if (_lobby) RoomListChanged();
}

void ShooterLobbyPage::OpenPasswordPrompt(const shooter::RoomListEntry& room) {
    LiftRoomCover(JoinFailedLift);
    EnterPasswordUI.Room = ZorvShownRoomName(room.Name);
    EnterPasswordUI.PasswordLogText.clear();
    emit changed();
}

void ShooterLobbyPage::join(const QString& key) {
    if (!_lobby) return;
    const auto& rooms = _lobby->ShownRooms();
    const auto room = std::ranges::find(rooms, ToStd(key), &shooter::RoomListEntry::Name);
    if (room == rooms.end()) return;
    const int refused = _session->Lobby.JoinFailures();
    _lobby->JoinRoom(*room);
    // An open room's join is on its way: the lobby is covered until the match takes the player, or the server
    // refuses him, or it stays silent too long.
    if (!EnterPasswordUI.Room.isEmpty()) return;
    _joining = Joining{.Refused = refused, .Since = _client.GetClock().Now()};
    ShowEmptyLoading(true);
}

void ShooterLobbyPage::CheckJoinAnswer() {
    if (!_joining) return;
    constexpr Duration Patience = std::chrono::seconds(15);
    const bool late = _client.GetClock().Now() - _joining->Since >= Patience;
    // A room that wants a password opens its prompt, which answers for the join from then on.
    if (EnterPasswordUI.Room.isEmpty()) {
        if (_session->Lobby.JoinFailures() == _joining->Refused) {
            if (!late) return;
        } else if (_session->Lobby.LastJoinFailure() == shooter::zv_LiteNetLobby::WrongPasswordReason) {
            if (!late) return;
        } else {
            ShowOverAllMessage("ورود به اتاق ممکن نشد؛ شاید اتاق پر یا بسته شده باشد.");
        }
    }
    // The Play panel's search is over too, whichever way the join ended.
    _quorlen->OnRoomFailed();
    _joining.reset();
    ShowEmptyLoading(false);
    LiftRoomCover(JoinFailedLift);
}

void ShooterLobbyPage::OnEnterPassworld(const QString& password) {
    if (!_lobby) return;
    const std::optional<shooter::RoomListEntry> room = _lobby->CheckingRoom();
    const int refused = _session->Lobby.JoinFailures();
    if (_lobby->SetRoomPassworld(ToStd(password))) {
        EnterPasswordUI.Room.clear();
        _passwordTry = {.Room = *room, .Refused = refused};
        _joining = Joining{.Refused = refused, .Since = _client.GetClock().Now()};
        ShowEmptyLoading(true);
    } else {
        EnterPasswordUI.PasswordLogText = ToQt(std::string(shooter::WrongRoomPassword));
    }
    emit changed();
}

// The server refused the typed password: the prompt opens again for that room and says so.
void ShooterLobbyPage::CheckPasswordAnswer() {
    if (!_passwordTry || _session->Lobby.JoinFailures() == _passwordTry->Refused) return;
    const shooter::RoomListEntry room = std::exchange(_passwordTry, std::nullopt)->Room;
    if (_session->Lobby.LastJoinFailure() != shooter::zv_LiteNetLobby::WrongPasswordReason) return;
    _lobby->CheckRoomPassword(room);
    EnterPasswordUI.PasswordLogText = ToQt(std::string(shooter::WrongRoomPassword));
    emit changed();
}

void ShooterLobbyPage::closePassword() {
    EnterPasswordUI.Room.clear();
    emit changed();
}

// The lobby has a room for the player: the Play panel's search is over.
void ShooterLobbyPage::LoadScene(const std::string& sceneName) {
    Log::Info("[Lobby] The room's scene {} is to load.", sceneName);
    _quorlen->OnJoinedRoomOutsideSceneFlow();
}

Task<std::optional<std::string>> ShooterLobbyPage::FindOpenRoom(shooter::GameMode mode) {
    // The master's quick play skips full rooms and private ones.
    const shooter::MasterAllocateResult result = co_await _master.AllocateQuickPlay(shooter::GameModeName(mode));
    if (result.Failed || !result.Record || result.Record->mode != "join" || result.Record->host.empty()) {
        co_return std::nullopt;
    }
    _lobby->MasterSession.SetJoinTarget(result.Record->host, result.Record->port, result.Record->roomName);
    co_return result.Record->roomName;
}

// The Play panel found the room that quick play gave: the lobby joins it under the join's cover.
void ShooterLobbyPage::JoinToRoom(const std::string&) {
    const int refused = _session->Lobby.JoinFailures();
    _lobby->JoinProductionRoom();
    _joining = Joining{.Refused = refused, .Since = _client.GetClock().Now()};
    ShowEmptyLoading(true);
}

void ShooterLobbyPage::CreateRoom(shooter::ZORVRoomInfo room) {
    MakeLobby();
    _lobby->CreateRoom(std::move(room));
    _quorlen->OnCreatedRoom();
}

}  // namespace pelmix
