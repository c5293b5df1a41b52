// Puts a file, or a track of the library, into the room's playlist, and says how far that has come.
#pragma once

#include "voice-music/music/client/music_uploader.h"
#include "voice-music/music/client/room_music_manager.h"

namespace pelmix {

class IFilePicker;

enum class UploadPhase { None, Hashing, Probing, Authorizing, Uploading, Processing, Done, Failed };

struct UploadStatus {
    UploadPhase Phase = UploadPhase::None;
    std::string UploadFileName;
    float UploadProgress01 = 0;
    std::string UploadError;
    bool CanRetry = false;

    bool IsUploadActive() const { return Phase >= UploadPhase::Hashing && Phase <= UploadPhase::Processing; }
    bool IsUploadIndeterminate() const { return IsUploadActive() && Phase != UploadPhase::Uploading; }
    std::string UploadPhaseText() const;
};

class TrackAdder {
public:
    TrackAdder(RoomMusicManager& music, const MusicEnvironment& environment, IFilePicker& files);

    Event<> UploadStateChanged;

    const UploadStatus& Status() const { return _status; }
    // One track is added at a time.
    bool IsBusyAdding() const { return _status.IsUploadActive(); }

    void PickAndAddTrack();
    void AddFromLibrary(const MusicLibrary::Entry& entry);
    void CancelUpload();
    void RetryLastUpload();
    void DismissUpload();

private:
    using Outcome = MusicResult<MusicTrack>;

    bool CanStart() const;
    void AddFile(const std::string& path);
    Task<> Run(Task<Outcome> sequence);
    Task<Outcome> FromFile();
    Task<Outcome> FromLibrary(MusicLibrary::Entry entry);
    Task<Outcome> ProbeOrUpload(std::string sha);
    Task<Outcome> UploadWithSession(std::string sha);
    void OnUploadProgress(float progress);
    void FinishAdd(Outcome outcome);
    void ConfirmAdd();
    void SetPhase(UploadPhase phase);
    void Fail(std::string message, bool canRetry);

    RoomMusicManager& _music;
    IFilePicker& _files;
    MusicUploader _uploader;
    UploadStatus _status;
    std::string _lastPickedPath;
    std::optional<MusicLibrary::Entry> _lastLibraryEntry;
    // The track that we have asked the service to add and have not yet seen in the playlist.
    std::string _awaitingAdd;
    Timer _addDeadline;
    Scope _sequence;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
