// A stand-in for the music streaming service: HTTP for tracks, and a WebSocket at /ws for the rooms.
#pragma once

#include "platform/async/serial_queue.h"
#include "services/music/music_rooms.h"
#include "services/music/track_api.h"

namespace pelmix {

struct MusicServiceSettings {
    std::string Bind = "0.0.0.0";
    uint16_t Port = DefaultMusicPort;
    std::filesystem::path Folder = "music";
    std::string Secret;
    UploadLimits Limits;
};

class MusicService {
public:
    // Throws when the port cannot be bound.
    MusicService(const MusicServiceSettings& settings, Clock& clock, Executor& executor);
    ~MusicService() { _queue.Close(); }

    uint16_t Port() const { return _server.Port(); }
    std::string Address() const { return _server.Address(); }

private:
    HttpHandlers Handlers();

    SessionTokens _tokens;
    TrackStore _tracks;
    TrackApi _api;
    SerialQueue _queue;
    MusicRooms _rooms;
    HttpServer _server;
};

}  // namespace pelmix
