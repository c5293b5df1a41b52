/*
 * Keeps one shared playback state for each music room: it admits sockets by token, applies the
 * DJ's commands and sends each change to the room's listeners. A message goes from OnMessage to
 * Authorize or Command; a command that changes something ends in Publish, which numbers, sends and
 * stores the state. Open brings a room in from its file at first use, and Leave starts the timer
 * that ends an empty one. Further timers end expired rights and move on past finished tracks.
 */
#include "services/music/music_rooms.h"

#include "platform/crypto/crypto.h"
#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/text/unicode.h"
#include "services/music/playback_rules.h"

namespace pelmix {
namespace {

constexpr Duration AbandonedAfter = 10min;
constexpr Duration StoredRoomLifetime = 24h;
constexpr size_t LongestTitle = 120;

// Phones take the first "t" in the text for the type, so it must be the first key.
std::string Message(std::string_view type, JsonValue::Members members = {}) {
    members.insert(members.begin(), {"t", type});
    return JsonValue::Object(std::move(members)).ToString();
}

JsonValue ToJson(const MusicState& state) {
    return JsonValue::Parse(WriteJson(state, Dialect::Plain));
}

}  // namespace

MusicRooms::MusicRooms(const TrackStore& tracks, const SessionTokens& tokens, std::filesystem::path folder,
                       Clock& clock, Executor& executor)
    : _tracks(tracks), _tokens(tokens), _folder(std::move(folder)), _clock(clock), _executor(executor) {
    // Must come first, as iterating a folder that does not exist throws.
    std::filesystem::create_directories(_folder);
    ForgetOldRooms();
}

void MusicRooms::OnMessage(const Socket& socket, std::string_view text) {
    const JsonValue message = TryReadJson<JsonValue>(text, Dialect::Plain).value_or(JsonValue());
    const std::string type = message["t"].AsString();
    if (type == "hello" || type == "auth") Authorize(socket, message["token"].AsString(), type == "hello");
    if (type == "ping") socket->Send(Message("pong", {{"T0", message["t0"].AsInt()}, {"ServerMs", NowMs()}}));
    if (type == "cmd") Command(socket, message);
}

void MusicRooms::Authorize(const Socket& socket, std::string_view token, bool isHello) {
    const MusicRights rights = _tokens.Check(token);
    const auto known = _listeners.find(socket);
    // Same socket, same room: the listener stays and just gets new rights and a new expiry. For
    // another room the socket leaves its present one first, even if the new token is then refused.
    const bool isRenewal = known != _listeners.end() && known->second.Rights.RoomId == rights.RoomId;
    if (!isRenewal) Leave(socket);
    if (!rights.Refusal.empty())
        return socket->Send(Message(isHello ? "hello_err" : "auth_err", {{"code", rights.Refusal}}));

    Listener& listener = _listeners.try_emplace(socket, _clock, _executor).first->second;
    listener.Rights = rights;
    // Token times are in seconds and NowMs in milliseconds: with expiry at 1000 and now at 940000,
    // the timer runs for 60000 ms.
    listener.Expiry.Start(1ms * (rights.ExpiresUnix * 1000 - NowMs()), [this, socket] {
        socket->Send(Message("revoked"));
        Leave(socket);
    });
    Room& room = Open(rights.RoomId);
    room.Listeners.insert(socket);
    room.Abandoned.Stop();

    if (isHello) {
        socket->Send(Message(
            "hello_ok",
            {{"ServerMs", NowMs()}, {"Exp", rights.ExpiresUnix}, {"Dj", rights.Dj}, {"State", ToJson(room.State)}}));
        return;
    }
    socket->Send(Message("auth_ok", {{"Exp", rights.ExpiresUnix}, {"Dj", rights.Dj}}));
    // hello_ok carries the state in itself; after auth_ok it is sent apart, and a renewing
    // listener already has it.
    if (!isRenewal) socket->Send(StateMessage(room.State));
}

void MusicRooms::Command(const Socket& socket, const JsonValue& message) {
    const auto listener = _listeners.find(socket);
    if (listener == _listeners.end() || !listener->second.Rights.Dj) return;

    // A command without an index gets -1, so it cannot be taken for the first entry.
    MusicCommand command{message["op"].AsString(), static_cast<int>(message["index"].AsInt(-1))};
    if (command.Op == "add") {
        // The DJ may name a track, but its length and segments are as we cut them.
        const JsonValue& named = message["track"];
        const auto stored = _tracks.Find(named["TrackId"].AsString());
        if (!stored) return;
        command.Track = *stored;
        command.Track.Title = Utf16Prefix(named["Title"].AsString(stored->Title), LongestTitle);
        command.Track.Artist = Utf16Prefix(named["Artist"].AsString(stored->Artist), LongestTitle);
    }
    const std::string& roomId = listener->second.Rights.RoomId;
    Room& room = Open(roomId);
    if (ApplyCommand(room.State, command, NowMs())) Publish(roomId, room);
}

void MusicRooms::Leave(const Socket& socket) {
    // extract keeps the entry alive until the function returns; roomId refers to a string inside
    // it.
    const auto listener = _listeners.extract(socket);
    if (!listener) return;
    const std::string& roomId = listener.mapped().Rights.RoomId;
    Room& room = Open(roomId);
    room.Listeners.erase(socket);
    if (!room.Listeners.empty()) return;
    room.Abandoned.Start(AbandonedAfter, [this, roomId] {
        _rooms.erase(roomId);
        std::filesystem::remove(FileOf(roomId));
    });
}

MusicRooms::Room& MusicRooms::Open(const std::string& roomId) {
    const auto [entry, isNew] = _rooms.try_emplace(roomId, _clock, _executor);
    Room& room = entry->second;
    if (!isNew) return room;
    room.State = TryReadJson<MusicState>(ReadFile(FileOf(roomId)).value_or(""), Dialect::Plain).value_or(MusicState());
    // Catches up on tracks that ended while the room was not loaded. V rises with them, so the
    // state counts as newer than the stored one; a room just opened has no listeners to tell.
    room.State.V += AdvancePastEnds(room.State, NowMs());
    WatchTrackEnd(roomId, room);
    return room;
}

void MusicRooms::Publish(const std::string& roomId, Room& room) {
    // Raised before the message is built, so listeners and file get the same number.
    ++room.State.V;
    const std::string message = StateMessage(room.State);
    for (const Socket& listener : room.Listeners) listener->Send(message);
    WatchTrackEnd(roomId, room);
    WriteFileAtomically(FileOf(roomId), WriteJson(room.State, Dialect::Plain));
}

void MusicRooms::WatchTrackEnd(const std::string& roomId, Room& room) {
    const auto end = TrackEndMs(room.State);
    if (!end) return room.TrackEnd.Stop();
    // A timer that fires before the track has ended changes nothing and is set again. With the end
    // at 65000 and now at 60000 it waits 5000 ms. The captured room owns this timer.
    room.TrackEnd.Start(1ms * (*end - NowMs()), [this, roomId, &room] {
        AdvancePastEnds(room.State, NowMs()) ? Publish(roomId, room) : WatchTrackEnd(roomId, room);
    });
}

// Rooms that nobody came back to after a restart.
void MusicRooms::ForgetOldRooms() const {
    for (const auto& file : std::filesystem::directory_iterator(_folder)) {
        const auto state = TryReadJson<MusicState>(ReadFile(file).value_or(""), Dialect::Plain);
        // An unreadable file is removed like an old one; a state exactly 24 hours old stays.
        if (!state || NowMs() - state->AtServerMs > ToMilliseconds(StoredRoomLifetime)) std::filesystem::remove(file);
    }
}

std::string MusicRooms::StateMessage(const MusicState& state) const {
    return Message("state", {{"ServerMs", NowMs()}, {"State", ToJson(state)}});
}

// A room's id is free text, so its hash names the file.
std::filesystem::path MusicRooms::FileOf(const std::string& roomId) const {
    return _folder / (Sha256Hex(roomId) + ".json");
}

}  // namespace pelmix
