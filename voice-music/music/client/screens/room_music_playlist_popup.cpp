/*
 * Shows the room's playlist, followed by the user's own library tracks that could be added to it.
 * Rebuild makes all rows anew on every change of music or upload state. Taps become commands to
 * the service for tracks in the playlist, and local actions for library tracks. Anything that
 * would add a track first passes RefuseAdding, which shows the reason instead when adding is
 * blocked.
 */
#include "voice-music/music/client/screens/room_music_playlist_popup.h"

namespace pelmix {
namespace {

constexpr float Audible = 0.001f;
constexpr Duration DoneShownFor = 800ms;

std::string NameOf(const std::string& title) {
    return title.empty() ? "آهنگ" : title;
}

}  // namespace

RoomMusicPlaylistPopup::RoomMusicPlaylistPopup(ClientCode& client, RoomMusicManager& music, TrackAdder& adder)
    : ClientScreen(client, "RoomMusicPlaylist", ViewUrl("Pelmix.Music", "PlaylistSheet")),
      _music(music),
      _adder(adder) {
    _subscriptions += music.StateChanged.Subscribe([this] { Rebuild(); });
    _subscriptions += music.RoomChanged.Subscribe([this] { Hide(); });
    _subscriptions += adder.UploadStateChanged.Subscribe([this] { OnUploadStateChanged(); });
}

void RoomMusicPlaylistPopup::OnUploadStateChanged() {
    // Drops the timer of an earlier finished upload, which would otherwise dismiss the status of
    // the one that followed it.
    ShownScope().Cancel();
    if (IsActive() && _adder.Status().Phase == UploadPhase::Done)
        ShownScope().After(DoneShownFor, [this] { DismissUpload(); });
    Rebuild();
}

void RoomMusicPlaylistPopup::Rebuild() {
    const MusicState& state = _music.State();
    std::vector<Row> rows;
    for (const MusicTrack& track : state.Playlist)
        rows.push_back({track.TrackId, NameOf(track.Title), track.Artist, &track == state.Current()});
    // Library tracks appear only for those who may upload, and without the ones already listed
    // above.
    for (const MusicLibrary::Entry& entry : _music.Library.All()) {
        if (_music.CanUpload() && state.IndexOfTrack(entry.TrackId) < 0)
            rows.push_back({entry.TrackId, NameOf(entry.Title), entry.Artist, false, true});
    }
    _rows.Assign(std::move(rows));
    // While a track is being added, the status line is left as it is.
    if (!_adder.IsBusyAdding()) _status = ToQt(BlockReason());
    emit changed();
}

std::string RoomMusicPlaylistPopup::BlockReason() const {
    if (std::string unavailable = _music.UnavailableMessage(); !unavailable.empty()) return unavailable;
    if (!_music.CanUpload() || !_music.IsDj()) {
        // The missing upload right is explained first, the missing DJ right only when uploading is
        // allowed.
        const std::string denial = _music.CanUpload() ? _music.DjDenialMessage() : _music.UploadDenialMessage();
        return denial.empty() ? "امکان افزودن آهنگ برای شما وجود ندارد" : denial;
    }
    if (std::ssize(_music.State().Playlist) < MusicState::MaxPlaylist) return {};
    return "سقف آهنگهای شما " + ToStd(ToPersianDigits(QString::number(MusicState::MaxPlaylist))) +
           " عدد است. برای افزودن آهنگ جدید، ابتدا یکی از آهنگهای قبلی را حذف کنید.";
}

QVariantMap RoomMusicPlaylistPopup::Upload() const {
    const UploadStatus& status = _adder.Status();
    return {{"shown", status.Phase != UploadPhase::None},
            {"active", status.IsUploadActive()},
            {"indeterminate", status.IsUploadIndeterminate()},
            {"done", status.Phase == UploadPhase::Done},
            {"failed", status.Phase == UploadPhase::Failed},
            {"canRetry", status.CanRetry},
            {"name", ToQt(NameOf(status.UploadFileName))},
            {"caption", ToQt(status.UploadPhaseText())},
            {"progress", status.UploadProgress01}};
}

bool RoomMusicPlaylistPopup::RefuseAdding() {
    if (!IsBlocked()) return false;
    _status = ToQt(BlockReason());
    emit changed();
    // Draws attention to the status even if its text is the same as before.
    emit flashStatus();
    return true;
}

void RoomMusicPlaylistPopup::OnAddTapped() {
    if (!RefuseAdding()) _adder.PickAndAddTrack();
}

void RoomMusicPlaylistPopup::OnRowTapped(const QString& trackId) {
    const std::string id = ToStd(trackId);
    // A track in the playlist is played, which needs no room for another one, so RefuseAdding is
    // not asked.
    if (_music.State().IndexOfTrack(id) >= 0) return _music.CmdPlayTrack(id);
    const MusicLibrary::Entry* entry = _music.Library.Find(id);
    if (entry && !RefuseAdding()) _adder.AddFromLibrary(*entry);
}

void RoomMusicPlaylistPopup::OnRowRemoved(const QString& trackId) {
    const std::string id = ToStd(trackId);
    if (_music.State().IndexOfTrack(id) >= 0) return _music.CmdRemoveTrack(id);
    _music.Library.Remove(id);
    // Removing from the library is local, so the rows are rebuilt here; a removal from the
    // playlist shows once the service sends its new state.
    Rebuild();
}

void RoomMusicPlaylistPopup::OnVolumeChanged(float volume) {
    if (volume > Audible) _lastAudibleVolume = volume;
    _music.SetUserVolume(volume);
}

void RoomMusicPlaylistPopup::ToggleMute() {
    if (Volume() > Audible) _lastAudibleVolume = Volume();
    // At 0.6 the first call remembers 0.6 and sets 0; the next finds the volume inaudible and
    // restores 0.6.
    _music.SetUserVolume(Volume() > Audible ? 0 : _lastAudibleVolume);
}

}  // namespace pelmix
