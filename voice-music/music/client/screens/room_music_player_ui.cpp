/*
 * Fills the music bar from the manager's state and refreshes it whenever that state changes.
 */
#include "voice-music/music/client/screens/room_music_player_ui.h"

namespace pelmix {

RoomMusicPlayerUI::RoomMusicPlayerUI(ClientCode& client, RoomMusicManager& music, RoomMusicPlaylistPopup& playlist)
    : ClientScreen(client, "RoomMusicPlayer", ViewUrl("Pelmix.Music", "MusicBar")),
      _music(music),
      _playlist(playlist),
      _stateChanged(music.StateChanged.Subscribe([this] { Refresh(); })) {}

QString RoomMusicPlayerUI::Title() const {
    if (!HasTrack()) return "پخش موسیقی";
    const std::string& title = _music.CurrentTrack()->Title;
    return title.empty() ? "در حال پخش" : ToQt(title);
}

void RoomMusicPlayerUI::Refresh() {
    // The owner sees the bar even without a track, as it is his way to the playlist to add one.
    SetActive(_music.FeatureEnabled() && (HasTrack() || _music.IsRoomOwner()));
    emit changed();
}

}  // namespace pelmix
