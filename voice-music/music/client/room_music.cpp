/*
 * Builds the music units in dependency order and hooks their screens into the client. Members are
 * initialised in the order the class declares them, so the worker, the HTTP client and the
 * transport exist before the units that hold references to them, and outlive them on destruction.
 */
#include "voice-music/music/client/room_music.h"

#include "client/core/client_code.h"
#include "client/lobby/room_extras.h"

namespace pelmix {

RoomMusic::RoomMusic(ClientCode& client, RoomExtras& roomExtras, Mixer& mixer, const VoiceConnection& voice,
                     IFilePicker& files)
    : _environment{client.GetClock(), client.GetExecutor(), _worker, _http, MusicCache(client.Config.DataPath)},
      _transport(client.GetClock(), client.GetExecutor(), client.GetRandom(), client.Frames()),
      Manager(client, _environment, mixer, _transport, voice),
      Adder(Manager, _environment, files),
      Playlist(client, Manager, Adder),
      Bar(client, Manager, Playlist) {
    roomExtras.AddBar(Bar);
    client.AddOverlay(Playlist);

    const std::chrono::sys_seconds now(std::chrono::seconds(client.GetClock().UtcNow().UnixSeconds()));
    // The task owns a copy of the cache object and a time read beforehand, so it touches neither
    // this object nor the client's clock from the worker.
    _worker.Post([cache = _environment.Cache, now] { cache.Prune(std::chrono::file_clock::from_sys(now)); });
}

}  // namespace pelmix
