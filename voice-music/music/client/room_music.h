// Room music as a feature of the client: its units, its bar in the waiting room and the game menu, and its playlist.
#pragma once

#include "platform/async/thread_pool.h"
#include "voice-music/music/client/screens/room_music_player_ui.h"

namespace pelmix {

class RoomExtras;

class RoomMusic {
    ThreadPool _worker{1, "music"};
    MusicHttp _http;
    MusicEnvironment _environment;
    WebSocketMusicTransport _transport;

public:
    RoomMusic(ClientCode& client, RoomExtras& roomExtras, Mixer& mixer, const VoiceConnection& voice,
              IFilePicker& files);

    RoomMusicManager Manager;
    TrackAdder Adder;
    RoomMusicPlaylistPopup Playlist;
    RoomMusicPlayerUI Bar;
};

}  // namespace pelmix
