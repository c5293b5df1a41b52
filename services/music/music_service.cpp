/*
 * Wires the music service together: plain HTTP requests go straight to the track API on the
 * server's threads, while socket events are posted to one serial queue, so the rooms run one event
 * at a time and need no lock.
 */
#include "services/music/music_service.h"

namespace pelmix {
namespace {

HttpServerSettings HttpSettings(const MusicServiceSettings& settings) {
    // A file a little too large is still read, so that its sender gets our own error code.
    constexpr size_t Margin = 1 << 20;
    // With the default of two uploads at once this makes four threads, so probes and segments are
    // still answered while uploads transcode.
    constexpr int ThreadsBesideUploads = 2;
    return {settings.Bind, settings.Port, MaxMusicFileBytes + Margin,
            static_cast<int>(settings.Limits.AtOnce) + ThreadsBesideUploads};
}

}  // namespace

// The server is the last member, so what its handlers use is built before it and outlives it.
MusicService::MusicService(const MusicServiceSettings& settings, Clock& clock, Executor& executor)
    : _tokens(clock, settings.Secret),
      _tracks(settings.Folder / "tracks"),
      _api(_tracks, _tokens, clock, settings.Limits),
      _queue(executor),
      _rooms(_tracks, _tokens, settings.Folder / "rooms", clock, _queue),
      _server(HttpSettings(settings), Handlers()) {}

HttpHandlers MusicService::Handlers() {
    HttpHandlers handlers;
    handlers.OnRequest = [this](const HttpRequest& request) { return _api.Serve(request); };
    handlers.OnWebSocket = [this](const HttpRequest& request,
                                  MusicRooms::Socket socket) -> std::optional<WebSocketHandlers> {
        if (request.Path() != "/ws") return std::nullopt;
        return WebSocketHandlers{
            [this, socket](std::string text) {
                // The captured pointer keeps the socket alive until the queued task has run.
                _queue.Post([this, socket, text = std::move(text)] { _rooms.OnMessage(socket, text); });
            },
            [this, socket] { _queue.Post([this, socket] { _rooms.OnClosed(socket); }); }};
    };
    return handlers;
}

}  // namespace pelmix
