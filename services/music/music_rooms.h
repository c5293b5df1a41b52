// The music service's WebSocket side: who listens in which room, and each room's state. It belongs to one executor.
#pragma once

#include <filesystem>
#include <map>
#include <set>

#include "platform/async/timer.h"
#include "platform/http/http_server.h"
#include "services/music/session_token.h"
#include "services/music/track_store.h"

namespace pelmix {

class JsonValue;

class MusicRooms {
public:
    using Socket = std::shared_ptr<WebSocket>;

    // Each room's state is kept in the folder too, so that its music plays on after a restart.
    MusicRooms(const TrackStore& tracks, const SessionTokens& tokens, std::filesystem::path folder, Clock& clock,
               Executor& executor);

    void OnMessage(const Socket& socket, std::string_view text);
    void OnClosed(const Socket& socket) { Leave(socket); }

private:
    struct Listener {
        Listener(Clock& clock, Executor& executor) : Expiry(clock, executor) {}
        MusicRights Rights;
        Timer Expiry;
    };

    struct Room {
        Room(Clock& clock, Executor& executor) : TrackEnd(clock, executor), Abandoned(clock, executor) {}
        MusicState State;
        std::set<Socket> Listeners;
        Timer TrackEnd, Abandoned;
    };

    void Authorize(const Socket& socket, std::string_view token, bool isHello);
    void Command(const Socket& socket, const JsonValue& message);
    void Leave(const Socket& socket);

    Room& Open(const std::string& roomId);
    void Publish(const std::string& roomId, Room& room);
    void WatchTrackEnd(const std::string& roomId, Room& room);
    void ForgetOldRooms() const;

    std::string StateMessage(const MusicState& state) const;
    std::filesystem::path FileOf(const std::string& roomId) const;
    int64_t NowMs() const { return _clock.UtcNow().UnixMilliseconds(); }

    const TrackStore& _tracks;
    const SessionTokens& _tokens;
    std::filesystem::path _folder;
    Clock& _clock;
    Executor& _executor;
    std::map<Socket, Listener> _listeners;
    std::map<std::string, Room> _rooms;
};

}  // namespace pelmix
