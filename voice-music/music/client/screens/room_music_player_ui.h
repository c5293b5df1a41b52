// The music bar of a room: the moderator's controls, and everybody's way to the playlist.
#pragma once

#include "voice-music/music/client/screens/room_music_playlist_popup.h"

namespace pelmix {

// Holds no copy of the music's state: the getters read the manager each time, and the single
// changed signal, raised by Refresh, makes QML read them all again.
class RoomMusicPlayerUI : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString artist READ Artist NOTIFY changed)
    Q_PROPERTY(bool hasTrack READ HasTrack NOTIFY changed)
    Q_PROPERTY(bool playing READ IsPlaying NOTIFY changed)
    Q_PROPERTY(bool showsControls READ ShowsControls NOTIFY changed)
    Q_PROPERTY(bool canControl READ CanControl NOTIFY changed)
    Q_PROPERTY(pelmix::RoomMusicPlaylistPopup* playlist READ Playlist CONSTANT)

public:
    RoomMusicPlayerUI(ClientCode& client, RoomMusicManager& music, RoomMusicPlaylistPopup& playlist);

    QString Title() const;
    QString Artist() const { return HasTrack() ? ToQt(_music.CurrentTrack()->Artist) : QString(); }
    bool HasTrack() const { return _music.CurrentTrack(); }
    bool IsPlaying() const { return HasTrack() && _music.State().Playing; }
    bool ShowsControls() const { return _music.IsRoomOwner(); }
    // Ownership decides whether the controls show, but using them takes the DJ's right and a
    // track.
    bool CanControl() const { return HasTrack() && _music.IsDj(); }
    RoomMusicPlaylistPopup* Playlist() const { return &_playlist; }

    // The index -1 resumes the current track. The button does not flip here; it follows when the
    // service's new state arrives.
    Q_INVOKABLE void TogglePlay() { IsPlaying() ? _music.CmdPause() : _music.CmdPlay(-1); }
    Q_INVOKABLE void Next() { _music.CmdNext(); }
    Q_INVOKABLE void Prev() { _music.CmdPrev(); }
    Q_INVOKABLE void OpenPlaylist() { _playlist.SetActive(!_playlist.IsActive()); }

private:
    void Refresh();

    RoomMusicManager& _music;
    RoomMusicPlaylistPopup& _playlist;
    // Declared last, so it ends before the references its callback uses.
    Subscription _stateChanged;
};

}  // namespace pelmix
