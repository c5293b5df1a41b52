/*
 * Keeps one session's copy of the room: its property table, and a map from actor number to player
 * in which the session's own player is also held by _localPlayer. Local changes come in through
 * SetRoomProperties and SetPlayerProperties, which merge first, then send an event if asked, then
 * run the hooks; received events go through the Apply methods into the same merges and are not
 * sent again. A joining client takes the room from JoinRoomSnapshot and the players from
 * ApplySerializedPlayers. Actor 1 stands for the server and is left out of player lists and
 * snapshots.
 */
#include "shooter/net/room_state.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t MaxRoomPlayers = 255;

// Anything below 2 becomes 1 and the rest is capped: 0 gives 1, 16 stays 16 and 300 gives 255.
int32_t ClampMaxPlayers(int32_t maxPlayers) {
    if (maxPlayers < 2) return 1;
    return std::min(maxPlayers, MaxRoomPlayers);
}

std::string DefaultNick(int32_t actor) {
    return fmt::format("Player {}", actor);
}

}  // namespace

// A player whom the lobby has not admitted stays out even while _players holds him. The map's
// order makes the list ascend by actor number.
std::vector<PlayerPtr> zv_LiteNetRoomState::HumanPlayerList() const {
    std::vector<PlayerPtr> list;
    for (const auto& [actor, player] : _players) {
        if (actor > 1 && _session.Lobby.IsActorAdmittedToRoom(actor)) list.push_back(player);
    }
    return list;
}

// Admission is not asked here, so unlike HumanPlayerList this can include a player who is not
// admitted. The own player is told apart by his object, not by his number.
std::vector<PlayerPtr> zv_LiteNetRoomState::PlayerListOthers() const {
    std::vector<PlayerPtr> list;
    for (const auto& [actor, player] : _players) {
        if (actor > 1 && player != _localPlayer) list.push_back(player);
    }
    return list;
}

// Uses the same two tests as HumanPlayerList, so the count equals that list's length; a change to
// one belongs in both.
int32_t zv_LiteNetRoomState::GetHumanPlayerCount() const {
    return static_cast<int32_t>(std::ranges::count_if(_players, [&](const auto& entry) {
        return entry.first > 1 && _session.Lobby.IsActorAdmittedToRoom(entry.first);
    }));
}

PlayerPtr zv_LiteNetRoomState::GetPlayer(int32_t actor) const {
    const auto found = _players.find(actor);
    return found == _players.end() ? nullptr : found->second;
}

bool zv_LiteNetRoomState::IsActorInRoom(int32_t actor) const {
    return _session.Lobby.IsActorAdmittedToRoom(actor);
}

// Makes the own player, with default properties, if there is none or if his number no longer
// matches. A repeated call keeps the player it finds, so methods that need _localPlayer can call
// it freely.
void zv_LiteNetRoomState::EnsureLocalPlayer() {
    const int32_t actor = std::max(_localActorNumber, 1);
    if (!_localPlayer || _localPlayer->ActorNumber != actor) {
        _localPlayer = std::make_shared<zv_LiteNetPlayer>(zv_LiteNetPlayer{
            .NickName = _session.Network.NickName(),
            .ActorNumber = actor,
            .IsLocal = true,
            .CustomProperties = std::make_shared<PropertyTable>(DefaultPlayerProperties()),
        });
    }
    // An object that another path stored under this number is replaced, so that the map and
    // _localPlayer share one player.
    _players[actor] = _localPlayer;
}

// Gives the own player a new number, where anything below 2 means 1. He becomes a new object, so
// his properties start over from the defaults.
void zv_LiteNetRoomState::SetLocalActorNumber(int32_t actor) {
    if (_localPlayer) {
        // The old entry is found by the old number, so this must come before the reset, or he
        // would linger in the map as somebody else. The object check spares an entry that is no
        // longer his.
        const auto found = _players.find(_localPlayer->ActorNumber);
        if (found != _players.end() && found->second == _localPlayer) _players.erase(found);
    }
    _localActorNumber = actor < 2 ? 1 : actor;
    _localPlayer.reset();
    // Held writes belong to the former number; if kept, they would filter what the server says
    // about the new one.
    _ownWrites.clear();
    EnsureLocalPlayer();
    if (actor >= 2) _localPlayer->NickName = _session.Network.NickName();
}

// Returns the stored player, or null for a number below 1. With isLocal the own player is meant,
// whatever number is given. An empty nick name keeps the known one, and null properties leave the
// table alone.
PlayerPtr zv_LiteNetRoomState::AddOrUpdatePlayer(int32_t actor, const std::string& nickName,
                                                 const PropertyTable* properties, bool isLocal) {
    if (actor < 1) return nullptr;
    PlayerPtr player;
    if (isLocal || actor == _localActorNumber) {
        EnsureLocalPlayer();
        player = _localPlayer;
        if (!nickName.empty()) player->NickName = nickName;
        _players[player->ActorNumber] = player;
    } else {
        // The lookup adds an empty slot for an unknown actor, which is filled at once so that no
        // null player stays in the map.
        auto& slot = _players[actor];
        if (!slot) {
            slot = std::make_shared<zv_LiteNetPlayer>(zv_LiteNetPlayer{
                .NickName = nickName.empty() ? DefaultNick(actor) : nickName,
                .ActorNumber = actor,
                .CustomProperties = std::make_shared<PropertyTable>(DefaultPlayerProperties()),
            });
        } else if (!nickName.empty()) {
            slot->NickName = nickName;
        }
        player = slot;
    }
    if (properties) MergePlayerProperties(*player, *properties);
    return player;
}

void zv_LiteNetRoomState::RemovePlayer(int32_t actor) {
    if (actor == _localActorNumber) return;
    _players.erase(actor);
}

// Nothing is pruned until a lobby room is joined or the match has started. After that, actor 1 and
// the own player stay even when they are not admitted.
void zv_LiteNetRoomState::PruneNonAdmittedRoomPlayers() {
    if (!_session.Lobby.HasJoinedLobbyRoom() && !_session.Lobby.IsMatchStarted()) return;
    std::erase_if(_players, [&](const auto& entry) {
        return entry.first >= 2 && !_session.Lobby.IsActorAdmittedToRoom(entry.first) && entry.second != _localPlayer;
    });
}

// _localActorNumber is kept, so the next EnsureLocalPlayer makes the own player anew under the
// same number.
void zv_LiteNetRoomState::Clear() {
    _currentRoom.reset();
    _localPlayer.reset();
    _players.clear();
    _ownWrites.clear();
}

PropertyTable zv_LiteNetRoomState::DefaultPlayerProperties() {
    PropertyTable table;
    table.Set(std::string(Keys::TeamKey), std::string("None"));
    table.Set(std::string(Keys::KillsKey), int32_t{0});
    table.Set(std::string(Keys::DeathsKey), int32_t{0});
    table.Set(std::string(Keys::ScoreKey), int32_t{0});
    return table;
}

PropertyTable zv_LiteNetRoomState::BuildRoomProperties(const ZORVRoomInfo& info, int32_t roomHostActor) const {
    PropertyTable table;
    table.Set(std::string(Keys::TimeRoomKey), info.time);
    table.Set(std::string(Keys::GameModeKey), GameModeName(info.gameMode));
    table.Set(std::string(Keys::SceneNameKey), info.sceneName);
    table.Set(std::string(Keys::RoomRoundKey),
              EnumValue{std::string(RoundStyleEnumName), static_cast<int32_t>(info.roundStyle)});
    table.Set(std::string(Keys::TeamSelectionKey), info.autoTeamSelection);
    table.Set(std::string(Keys::CustomSceneName), info.mapName);
    table.Set(std::string(Keys::RoomGoal), info.goal);
    table.Set(std::string(Keys::RoomFriendlyFire), info.friendlyFire);
    table.Set(std::string(Keys::MaxPing), info.maxPing);
    table.Set(std::string(Keys::RoomPassword), info.password);
    table.Set(std::string(Keys::WithBotsKey), int32_t{info.withBots ? 1 : 0});
    table.Set(std::string(Keys::Team1Score), int32_t{0});
    table.Set(std::string(Keys::Team2Score), int32_t{0});
    // For actor 0 or 1 both keys are left out, so the table names no host rather than the server.
    if (roomHostActor > 1) {
        table.Set(std::string(Keys::RoomHostActorKey), roomHostActor);
        table.Set(std::string(Keys::RoomCreatorActorKey), roomHostActor);
    }
    return table;
}

// The properties must not be null, as their entries are read here. Whoever still holds the former
// room's pointer keeps that room unchanged.
void zv_LiteNetRoomState::MakeRoom(const std::string& name, int32_t maxPlayers, TablePtr properties) {
    auto room = std::make_shared<zv_LiteNetRoom>();
    room->Name = name;
    room->MaxPlayers = ClampMaxPlayers(maxPlayers);
    room->CustomProperties = std::move(properties);
    for (const auto& [key, value] : room->CustomProperties->Entries) {
        if (const auto* text = std::get_if<std::string>(&key)) room->PropertiesListedInLobby.push_back(*text);
    }
    _currentRoom = std::move(room);
}

void zv_LiteNetRoomState::CreateRoom(const ZORVRoomInfo& info, int32_t roomHostActor) {
    auto table = std::make_shared<PropertyTable>(BuildRoomProperties(info, roomHostActor));
    if (_session.Settings.GameData.UsingWaitingRoom) table->Set(std::string(Keys::WaitingState), int32_t{0});
    EnsureWaitingRoomProperties(_session.Settings.GameData, table.get());
    // The room starts with an empty table and gets its properties through SetRoomProperties, so
    // that the budget check and the hooks apply to them as to any later change.
    MakeRoom(info.roomName, info.maxPlayers, MakeTable());
    EnsureLocalPlayer();
    SetRoomProperties(*table, false);
}

// Two limits act differently: a server refuses a change over the byte budget as a whole, while the
// key limit drops new keys one by one and still updates the known ones.
void zv_LiteNetRoomState::MergeRoomProperties(const PropertyTable& properties, bool fillMissingDefaults) {
    if (!_currentRoom || properties.Empty()) return;
    auto& table = *_currentRoom->CustomProperties;
    if (&table == &properties) return;
    // The server keeps its tables within their budgets, so that every snapshot fits a message.
    if (_session.Transport.IsServer() && !FitsBudget(table, properties, MaxRoomTableBytes)) {
        Log::Warning("[LiteNetRoomState] A room change of {} key(s) would pass the room's budget; refused.",
                     properties.Size());
        return;
    }
    for (const auto& [key, value] : properties.Entries) {
        if (!std::holds_alternative<std::string>(key)) continue;
        // With 255 keys held and two new ones coming in, the first is stored and makes 256, and
        // the second is dropped.
        if (!table.Entries.contains(key) && table.Size() >= MaxRoomKeys) continue;
        table.Entries.insert_or_assign(key, value);
    }
    if (fillMissingDefaults) EnsureWaitingRoomProperties(_session.Settings.GameData, &table);
    if (properties.Has(Keys::RoomHostActorKey) || properties.Has(Keys::RoomCreatorActorKey)) {
        // The merged table is handed over instead of the change, as a change may carry just one of
        // the two keys.
        _session.Lobby.NoteRoomHostFromProperties(&table);
    }
}

// Returns false when there is nothing to apply, also when a client's change held nothing but the
// two host keys. Without a room, a placeholder is made first to take the properties.
bool zv_LiteNetRoomState::SetRoomProperties(const PropertyTable& properties, bool send) {
    if (properties.Empty()) return false;
    if (!_currentRoom) MakeRoom(std::string(PlaceholderRoomName), DefaultMaxPlayers, MakeTable());
    // The copy lets keys be taken out without touching the caller's table; the merge, the event
    // and the hooks then all see the same reduced change.
    PropertyTable table = properties;
    const bool active = _session.Transport.IsSessionActive();
    if (send && active && !_session.Transport.IsServer()) {
        // Only the server decides who hosts and who created the room.
        table.Erase(Keys::RoomHostActorKey);
        table.Erase(Keys::RoomCreatorActorKey);
        if (table.Empty()) return false;
    }
    MergeRoomProperties(table, false);
    if (send && active) {
        PropertyTable event;
        event.Set("properties", CloneHashtable(&table));
        _session.Transport.SendEvent(EventCode::RoomPropertiesEvent, event);
    }
    RaiseRoomChanged(table);
    return true;
}

// Follows the limits of MergeRoomProperties with the player's own byte budget. A player's own
// table is turned away at the start, as it would otherwise be walked while it is written.
void zv_LiteNetRoomState::MergePlayerProperties(zv_LiteNetPlayer& player, const PropertyTable& properties) {
    if (properties.Empty() || player.CustomProperties.get() == &properties) return;
    if (_session.Transport.IsServer() && !FitsBudget(*player.CustomProperties, properties, MaxPlayerTableBytes)) {
        Log::Warning("[LiteNetRoomState] A change of actor {}'s properties would pass the player's budget; refused.",
                     player.ActorNumber);
        return;
    }
    for (const auto& [key, value] : properties.Entries) {
        if (!std::holds_alternative<std::string>(key)) continue;
        if (!player.CustomProperties->Entries.contains(key) && player.CustomProperties->Size() >= MaxRoomKeys) {
            continue;
        }
        player.CustomProperties->Entries.insert_or_assign(key, value);
    }
}

// The given player may be an older object than the one in the map, so he is added or refreshed by
// number and the stored one is changed. A number below 1 stores nobody and gives false.
bool zv_LiteNetRoomState::SetPlayerProperties(const PlayerPtr& player, const PropertyTable& properties, bool send) {
    if (!player || properties.Empty()) return false;
    AddOrUpdatePlayer(player->ActorNumber, player->NickName, nullptr, false);
    const PlayerPtr stored = GetPlayer(player->ActorNumber);
    if (!stored) return false;
    MergePlayerProperties(*stored, properties);
    if (send && _session.Transport.IsSessionActive()) {
        PropertyTable event;
        event.Set("actorNumber", stored->ActorNumber);
        event.Set("nickName", stored->NickName);
        // The event carries the change alone, not the player's whole table.
        event.Set("properties", CloneHashtable(&properties));
        _session.Transport.SendEvent(EventCode::PlayerPropertiesEvent, event);
        if (stored == _localPlayer && !_session.Transport.IsServer()) HoldOwnWrites(properties);
    }
    RaisePlayerChanged(stored, properties);
    return true;
}

// A later write to the same key replaces the held value. After writing 3 and then 4, the server's
// 3 is still left out, and its 4 ends the hold.
void zv_LiteNetRoomState::HoldOwnWrites(const PropertyTable& written) {
    // What the server would refuse him is not held: its word on such a key stands.
    std::vector<std::string> refused;
    // The relay's own filter is asked as if this player were an admitted sender, so the client
    // holds the keys by the rule the filter applies. The loop below needs string keys, as std::get
    // throws on another kind.
    const PropertyTable held =
        FilterPlayerChange({.Sender = _localActorNumber, .SenderAdmitted = true}, written, refused);
    for (const auto& [key, value] : held.Entries) _ownWrites.insert_or_assign(std::get<std::string>(key), value);
}

// Returns what may be applied of the server's word; for other actors that is all of it. With a
// score of 5 held, an incoming 3 is taken out and the hold stays; an incoming 5 passes and ends
// the hold, so a later 2 passes too.
PropertyTable zv_LiteNetRoomState::WithoutOlderWords(int32_t actor, const PropertyTable& incoming) {
    if (actor != _localActorNumber || _ownWrites.empty()) return incoming;
    PropertyTable kept = incoming;
    std::erase_if(_ownWrites, [&](const auto& write) {
        const PropertyValue* said = incoming.Find(write.first);
        // The server has not spoken of this key yet, so the hold goes on.
        if (!said) return false;
        if (*said == write.second) return true;
        kept.Erase(write.first);
        return false;
    });
    return kept;
}

void zv_LiteNetRoomState::ApplyRoomProperties(const PropertyTable& data) {
    if (!data.Has("properties")) return;
    SetRoomProperties(*data.ReadTable("properties"), false);
}

// When every key was older than an own write, the nick name is still updated but no hook runs.
void zv_LiteNetRoomState::ApplyPlayerProperties(const PropertyTable& data) {
    if (!data.Has("actorNumber") || !data.Has("properties")) return;
    const int32_t actor = data.ReadInt32("actorNumber", 0);
    const PropertyTable table = WithoutOlderWords(actor, *data.ReadTable("properties"));
    const PlayerPtr player = AddOrUpdatePlayer(actor, data.ReadString("nickName"), &table, false);
    if (player && !table.Empty()) RaisePlayerChanged(player, table);
}

// Works on a clone, so that taking out the password leaves the room's own table whole.
TablePtr zv_LiteNetRoomState::PublicRoomProperties() const {
    auto table = _currentRoom ? CloneHashtable(_currentRoom->CustomProperties) : MakeTable();
    // This must be read before the key is erased, or every room would show as open.
    const bool isPrivate = !table->ReadString(Keys::RoomPassword).empty();
    table->Erase(Keys::RoomPassword);
    table->Set(std::string(Keys::PrivateKey), isPrivate);
    return table;
}

// The own player is made if he is missing, which is why const is cast away: the call can change
// the state.
PropertyTable zv_LiteNetRoomState::CreateSnapshot() const {
    const_cast<zv_LiteNetRoomState*>(this)->EnsureLocalPlayer();
    PropertyTable snapshot;
    snapshot.Set("roomName", _currentRoom ? _currentRoom->Name : std::string(PlaceholderRoomName));
    snapshot.Set("maxPlayers", _currentRoom ? _currentRoom->MaxPlayers : DefaultMaxPlayers);
    snapshot.Set("roomProperties", PublicRoomProperties());
    snapshot.Set("players", SerializePlayers());
    if (const auto remaining = _session.World.MatchRemaining()) snapshot.Set("matchRemaining", *remaining);
    return snapshot;
}

// Each entry is keyed by the actor number as text, so actor 7 is under "7". Receivers go by the
// "actorNumber" inside the entry, not by that key.
TablePtr zv_LiteNetRoomState::SerializePlayers() const {
    auto players = MakeTable();
    for (const auto& [actor, player] : _players) {
        if (actor < 2 || !_session.Lobby.IsActorAdmittedToRoom(actor)) continue;
        auto entry = MakeTable();
        entry->Set("actorNumber", actor);
        entry->Set("nickName", player->NickName);
        entry->Set("properties", CloneHashtable(player->CustomProperties));
        players->Set(fmt::format("{}", actor), entry);
    }
    return players;
}

// Replaces the current room, so keys of a former room do not survive. The snapshot's "players" are
// not read here; ApplySerializedPlayers takes them.
void zv_LiteNetRoomState::JoinRoomSnapshot(const PropertyTable& snapshot) {
    const TablePtr received = snapshot.ReadTable("roomProperties");
    MakeRoom(snapshot.ReadString("roomName", PlaceholderRoomName), snapshot.ReadInt32("maxPlayers", DefaultMaxPlayers),
             MakeTable());
    EnsureLocalPlayer();
    MergeRoomProperties(*received, true);
    zv_LiteNetDiagnostics::LogRoomProps(_session, "JoinRoomSnapshot merged", nullptr);
    // The hooks get what the server sent, without the defaults that the merge filled in.
    if (!received->Empty()) RaiseRoomChanged(*received);
}

void zv_LiteNetRoomState::ApplySerializedPlayers(const PropertyTable* players) {
    // Admission is synced first because the pruning at the end goes by it; with the old list,
    // newcomers would be removed again.
    _session.Lobby.SyncAdmittedActorsFromSnapshot(players);
    if (!players) return PruneNonAdmittedRoomPlayers();
    for (const auto& [key, value] : players->Entries) {
        const auto* entry = std::get_if<TablePtr>(&value);
        if (!entry || !*entry) continue;
        const int32_t actor = (*entry)->ReadInt32("actorNumber", 0);
        if (actor < 2) continue;
        const PropertyTable properties = WithoutOlderWords(actor, *(*entry)->ReadTable("properties"));
        const PlayerPtr player = AddOrUpdatePlayer(actor, (*entry)->ReadString("nickName"), &properties, false);
        if (player && !properties.Empty()) RaisePlayerChanged(player, properties);
    }
    PruneNonAdmittedRoomPlayers();
}

void zv_LiteNetRoomState::BroadcastSnapshotToActor(int32_t actor) {
    if (!_session.Transport.IsSessionActive() || !_session.Transport.IsServer()) return;
    const PropertyTable snapshot = CreateSnapshot();
    // The budgets keep a room of sixteen well inside a message; a room of hundreds could still pass it, and then
    // the newcomer is told so instead of waiting for a snapshot that never comes.
    if (EncodedBytes(snapshot) + MessageHeaderBytes > MaxMessageBytes) {
        Log::Error("[LiteNetRoomState] The room's snapshot does not fit a message; actor {} is turned away.", actor);
        return BroadcastJoinFailedToActor(actor, std::string(TooLargeReason));
    }
    _session.Transport.SendEventToActor(EventCode::RoomSnapshotEvent, snapshot, actor);
}

// Tells of the room without joining it: a player count instead of the players, and an empty name
// when there is no room. It shares the snapshot's event code, so the "preview" mark tells the two
// apart.
void zv_LiteNetRoomState::BroadcastPreviewSnapshotToActor(int32_t actor) {
    if (!_session.Transport.IsSessionActive() || !_session.Transport.IsServer()) return;
    PropertyTable preview;
    preview.Set("preview", true);
    preview.Set("roomName", _currentRoom ? _currentRoom->Name : std::string());
    preview.Set("maxPlayers", _currentRoom ? _currentRoom->MaxPlayers : DefaultMaxPlayers);
    preview.Set("playerCount", _session.Lobby.ResolveBroadcastPlayerCount());
    preview.Set("roomProperties", PublicRoomProperties());
    _session.Transport.SendEventToActor(EventCode::RoomSnapshotEvent, preview, actor);
}

// A refusal also travels as a snapshot event, marked by "joinFailed"; an empty reason gets a
// general text.
void zv_LiteNetRoomState::BroadcastJoinFailedToActor(int32_t actor, const std::string& reason) {
    if (!_session.Transport.IsSessionActive() || !_session.Transport.IsServer()) return;
    PropertyTable refusal;
    refusal.Set("joinFailed", true);
    refusal.Set("reason", reason.empty() ? std::string("No room available.") : reason);
    _session.Transport.SendEventToActor(EventCode::RoomSnapshotEvent, refusal, actor);
}

// An existing room keeps its name and player limit and takes the properties alone. No hooks run
// for this merge.
void zv_LiteNetRoomState::SyncFromRoomListEvent(const PropertyTable& data) {
    if (!data.Has("roomName")) return;
    const TablePtr properties = data.ReadTable("roomProperties");
    if (!_currentRoom) {
        MakeRoom(data.ReadString("roomName"), data.ReadInt32("maxPlayers", DefaultMaxPlayers), MakeTable());
        EnsureLocalPlayer();
    }
    MergeRoomProperties(*properties, false);
}

// The copy keeps the hooks' table steady if one of them changes its source. A hook must not add to
// this list while it runs, as that can invalidate the loop.
void zv_LiteNetRoomState::RaiseRoomChanged(const PropertyTable& changed) {
    const PropertyTable copy = changed;
    for (const auto& hook : _session.Callbacks.RoomPropertiesUpdate) hook(copy);
}

void zv_LiteNetRoomState::RaisePlayerChanged(const PlayerPtr& player, const PropertyTable& changed) {
    const PropertyTable copy = changed;
    for (const auto& hook : _session.Callbacks.PlayerPropertiesUpdate) hook(player, copy);
}

}  // namespace pelmix::shooter
