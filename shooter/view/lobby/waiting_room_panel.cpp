/*
 * Turns the state of a joined waiting room into the texts, flags and player rows that a QML view
 * reads, and passes button presses back to the room and session. Attach gives the room a pointer
 * to the panel's inner screen object; the room's calls on that object refresh cached texts or rows
 * and then emit changed(). The ready count, local team and host flag are worked out on each read,
 * so they rely on the same signal. InstancePlayerList rebuilds the rows whole, while
 * UpdateAllPlayersStates only re-reads their ready marks.
 */
#include "shooter/view/lobby/waiting_room_panel.h"

#include <algorithm>

#include "platform/ui/qt_text.h"
#include "shooter/core/extensions.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_list_item.h"
#include "shooter/net/session.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;

void zv_WaitingPlayerUI::SetInfo(const PlayerPtr& player) {
    _player = player;
    if (!player) return;
    NickNameText = player->NickName;
    RoleText = player->CustomProperties->ReadString("UserRole");
    Team = static_cast<int>(zv_Extensions::GetPlayerTeam(*player));
    Level = _content->LevelOf(player->CustomProperties->ReadInt32("TotalScore", 0));
    // _host is fixed when the row is built, so a change of host shows only once the list is
    // rebuilt.
    Host = player->ActorNumber == _host;
    Local = player->IsLocal;
    UserId = player->CustomProperties->ReadString(Keys::BridgeUserIdKey);
    UpdateState();
}

void zv_WaitingPlayerUI::UpdateState() {
    // A row without a player is not ready, and the test comes first because the player is
    // dereferenced after it.
    Ready = _player && _room->IsPlayerReady(*_player);
}

// Keeps a reference to content, which must outlive the panel. Team names and colours are taken
// once, as their properties are constant. Colours are cut to seven characters: "#11223344" becomes
// "#112233".
ShooterWaitingRoomPanel::ShooterWaitingRoomPanel(Clock& clock, Executor& executor, const ZorvLobbyContent& content,
                                                 std::string contentFolder)
    : Screen(clock, executor, "shooterWaitingRoom", ViewUrl(lobby_screens::Module, "WaitingRoomPanel")),
      _content(content),
      _contentFolder(std::move(contentFolder)),
      _teamNames{ToQt(content.Data.Team1Name), ToQt(content.Data.Team2Name)},
      _teamColors{ToQt(zv_Extensions::GetTeamColor(content.Data, Team::Team1).substr(0, 7)),
                  ToQt(zv_Extensions::GetTeamColor(content.Data, Team::Team2).substr(0, 7))} {}

ShooterWaitingRoomPanel::~ShooterWaitingRoomPanel() {
    // The room holds a raw pointer into this panel, which would dangle after destruction. The
    // comparison leaves alone a screen that someone else has set since.
    if (_room && _room->Screen == &_screen) _room->Screen = nullptr;
}

void ShooterWaitingRoomPanel::Attach(zv_ShooterSession* session, zv_WaitingRoom* room, std::function<void(bool)> active,
                                     CoverFade cover) {
    // The earlier room is released before the new one is taken, so attaching the same room again
    // also ends with its pointer set. That earlier room must still be alive here.
    if (_room && _room->Screen == &_screen) _room->Screen = nullptr;
    _session = session;
    _room = room;
    _activate = std::move(active);
    _cover = std::move(cover);
    // The rows hold a pointer to the earlier room, so they cannot outlast the switch. _asked is
    // kept, so users already asked stay marked in the next room.
    _rows.clear();
    _loading = false;
    if (_room) _room->Screen = &_screen;
    emit changed();
}

void ShooterWaitingRoomPanel::RoomScreen::UpdateAllPlayersStates() {
    for (zv_WaitingPlayerUI& row : Panel._rows) row.UpdateState();
    emit Panel.changed();
}

void ShooterWaitingRoomPanel::RoomScreen::ShowLoadingScreen(bool show) {
    Panel._loading = show;
    // A player who joins a started room goes to its map at once: the loading screen shows him that it is on its way.
    if (show && !Panel.IsActive() && Panel._activate) Panel._activate(true);
    emit Panel.changed();
}

void ShooterWaitingRoomPanel::RoomScreen::SetActive(bool active) {
    // ready, start, joinTeam and back all refuse while loading is set, so closing clears it lest
    // the next opening find them blocked.
    if (!active) Panel._loading = false;
    if (Panel._activate) Panel._activate(active);
    emit Panel.changed();
}

void ShooterWaitingRoomPanel::RoomScreen::FadeInLobbyCover(double seconds, std::function<void()> covered) {
    // Without a cover the continuation runs at once; dropping it would leave the caller waiting.
    if (!Panel._cover) return covered();
    Panel._cover(seconds, std::move(covered));
}

void ShooterWaitingRoomPanel::RoomScreen::UpdatePlayerCount() {
    zv_ShooterSession* session = Panel._session;
    const auto& room = session ? session->RoomState.CurrentRoom() : nullptr;
    // Humans present against the room's limit, such as "3/8", or empty without a room.
    Panel._countText =
        room ? ToQt(std::to_string(session->RoomState.GetHumanPlayerCount()) + "/" + std::to_string(room->MaxPlayers))
             : QString();
    emit Panel.changed();
}

void ShooterWaitingRoomPanel::RoomScreen::InstancePlayerList() {
    // Cleared before the check below, so a detached panel shows an empty list and not the old
    // members.
    Panel._rows.clear();
    zv_ShooterSession* session = Panel._session;
    if (!session || !Panel._room) return emit Panel.changed();
    const int32_t host = session->Lobby.GetRoomHostActor();
    for (const PlayerPtr& player : session->RoomState.HumanPlayerList()) {
        zv_WaitingPlayerUI row(Panel._content, *Panel._room, host);
        row.SetInfo(player);
        Panel._rows.push_back(std::move(row));
    }
    // The first team's members before the second's, each team in the order they came.
    std::ranges::stable_sort(Panel._rows, {}, &zv_WaitingPlayerUI::Team);
    // Each row in its place: its add-friend button is enabled and started.
    for (zv_WaitingPlayerUI& row : Panel._rows) {
        // The button is handed its row by reference, and both push_back and the sort can move
        // rows, so buttons are made only after these are done.
        row.FriendButton.emplace(Panel._room->GetWorld());
        row.FriendButton->OnEnable(row);
        row.FriendButton->OnStart();
    }
    emit Panel.changed();
}

void ShooterWaitingRoomPanel::RoomScreen::UpdateRoomInfoUI() {
    zv_ShooterSession* session = Panel._session;
    const auto& room = session ? session->RoomState.CurrentRoom() : nullptr;
    if (!room) return;
    // The room is dressed as an entry of the room list so that the list item's own formatting
    // yields the texts here too.
    const RoomListEntry entry{.Name = room->Name,
                              .Properties = room->CustomProperties,
                              .MaxPlayers = room->MaxPlayers,
                              .PlayerCount = session->RoomState.GetHumanPlayerCount()};
    zv_RoomListItemUI texts([&content = Panel._content](GameMode mode) { return content.GoalNameOf(mode); });
    texts.SetInfo(entry);
    Panel._roomName = ToQt(texts.RoomNameText);
    Panel._mapName = ToQt(texts.MapNameText);
    Panel._scene = ToQt(room->CustomProperties->ReadString(Keys::SceneNameKey));
    Panel._modeName = ToQt(texts.GameModeText);
    Panel._goalText = ToQt(texts.MaxKillText);
    // Members choose their side only where the room does not give them one, and in a mode of two teams.
    const ZORVRoomInfo info = zv_Extensions::GetRoomInfo(*room);
    Panel._teamChoice = !info.autoTeamSelection && !zv_Extensions::IsOneTeamModeForCurrentRoom(session->Network);
    emit Panel.changed();
}

QString ShooterWaitingRoomPanel::ReadyText() const {
    // Counts over the rows, not the room's limit: two ready among five members gives "2/5", and no
    // rows give "0/0".
    const auto ready = std::ranges::count_if(_rows, &zv_WaitingPlayerUI::Ready);
    return ToQt(std::to_string(ready) + "/" + std::to_string(_rows.size()));
}

QVariantList ShooterWaitingRoomPanel::Players() const {
    QVariantList players;
    for (const zv_WaitingPlayerUI& row : _rows) {
        const bool asked = _asked.contains(row.UserId);
        // With a button and a user id, exactly one of addFriend and friendAsked is true; without
        // either of them, both are false.
        const bool button = row.FriendButton && row.FriendButton->AddFriendButton && !row.UserId.empty();
        players.push_back(QVariantMap{{"name", ToQt(row.NickNameText)},
                                      {"userId", ToQt(row.UserId)},
                                      {"addFriend", button && !asked},
                                      {"friendAsked", button && asked},
                                      {"role", ToQt(row.RoleText)},
                                      {"team", row.Team},
                                      {"level", row.Level},
                                      {"ready", row.Ready},
                                      {"host", row.Host},
                                      {"local", row.Local}});
    }
    return players;
}

void ShooterWaitingRoomPanel::addFriend(const QString& userId) {
    const std::string id = userId.toStdString();
    const auto row = std::ranges::find(_rows, id, &zv_WaitingPlayerUI::UserId);
    // The empty id is refused first because it would match a row whose user is not named. The end
    // test must precede the uses of row.
    if (id.empty() || row == _rows.end() || !row->FriendButton || !row->FriendButton->AddFriendButton ||
        _asked.contains(id))
        return;
    // Marked before the request goes out, so a repeated call for this user stops at the check
    // above.
    _asked.insert(id);
    row->FriendButton->AddFriend();
    emit changed();
}

int ShooterWaitingRoomPanel::LocalTeam() const {
    const PlayerPtr me = _session ? _session->Network.LocalPlayer() : nullptr;
    // 0 stands for no local player.
    return me ? static_cast<int>(zv_Extensions::GetPlayerTeam(*me)) : 0;
}

bool ShooterWaitingRoomPanel::IsHost() const {
    return _session && _session->Lobby.IsLocalRoomHost();
}

bool ShooterWaitingRoomPanel::SidesReady() const {
    // True without a session, yet start() is still barred then, because IsHost() is false.
    return !_session || _session->Lobby.SidesCanPlay();
}

void ShooterWaitingRoomPanel::ready() {
    if (!_room || _loading) return;
    _room->SetLocalPlayerReady();
    emit changed();
}

void ShooterWaitingRoomPanel::start() {
    if (_room && !_loading && IsHost() && SidesReady()) _room->StartGame();
}

void ShooterWaitingRoomPanel::joinTeam(int team) {
    // The number comes from the view, so it is checked to be 1 or 2 before the cast to Team.
    if (!_room || _loading || !_teamChoice || (team != 1 && team != 2)) return;
    _room->JoinToTeam(static_cast<Team>(team));
}

void ShooterWaitingRoomPanel::leave() {
    // The panel hides even when the network is no longer in a room. Unlike back(), this does not
    // wait for loading to end.
    if (_session && _session->Network.InRoom()) _session->Network.LeaveRoom();
    Hide();
}

void ShooterWaitingRoomPanel::back() {
    if (!_loading) leave();
}

}  // namespace pelmix
