/*
 * Takes a picked file or a library entry through hashing, a probe for a copy on the service,
 * permission and upload, and then asks for the track to be put in the playlist. Both ways run as a
 * coroutine inside Run, which hands the outcome to FinishAdd. The add counts as done when the
 * track is seen in the room's state, and as failed when the deadline passes first. Progress is
 * kept in one status record, and UploadStateChanged tells listeners to read it again.
 */
#include "voice-music/music/client/track_adder.h"

#include <algorithm>

#include "platform/files/file_picker.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration AddConfirmTimeout = 6s, SessionWait = 10s, SessionPoll = 100ms;

// Codes not listed count as worth a retry: "no_session" is, "too_large" is not. A new code that no
// retry can cure must be added to the list.
bool IsRetryable(std::string_view code) {
    constexpr std::string_view Final[] = {
        "gone",   "too_large", "no_file",         "quota_uploads_per_hour", "quota_bytes_per_day",
        "not_dj", "too_long",  "transcode_failed"};
    return std::ranges::count(Final, code) == 0;
}

// "/a/Song.mp3" gives "Song"; a path without a file name gives the Persian word for a song.
std::string DisplayNameOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem();
    return name.empty() ? "آهنگ" : name;
}

}  // namespace

std::string UploadStatus::UploadPhaseText() const {
    constexpr const char* Texts[] = {"",
                                     "در حال آمادهسازی فایل...",
                                     "در حال بررسی روی سرور...",
                                     "در حال دریافت مجوز...",
                                     "در حال آپلود",
                                     "در حال پردازش روی سرور...",
                                     "اضافه شد"};
    // The texts follow the order of UploadPhase from None (0) to Done (6). Failed is 7, past the
    // end of the array, so it must be handled before the lookup.
    return Phase == UploadPhase::Failed ? UploadError : Texts[static_cast<int>(Phase)];
}

TrackAdder::TrackAdder(RoomMusicManager& music, const MusicEnvironment& environment, IFilePicker& files)
    : _music(music),
      _files(files),
      _uploader(environment),
      _addDeadline(environment.Time, environment.MainThread),
      _sequence(environment.Time, environment.MainThread) {
    _subscriptions += music.StateChanged.Subscribe([this] { ConfirmAdd(); });
    // The awaited add belongs to the room being left. Stopping the timer drops it without a
    // failure message, and ConfirmAdd ignores states while the timer is stopped.
    _subscriptions += music.RoomChanged.Subscribe([this] { _addDeadline.Stop(); });
}

// Every member may upload, but only the DJ's "add" reaches the playlist.
bool TrackAdder::CanStart() const {
    return _music.CanUpload() && _music.IsDj() && !IsBusyAdding();
}

void TrackAdder::PickAndAddTrack() {
    if (!CanStart()) return;
    // The answer may come much later, when the DJ role or the room has changed, so AddFile checks
    // CanStart again.
    _files.PickFile("انتخاب آهنگ", {"*.mp3", "*.ogg", "*.flac", "*.wav"}, [this](const auto& path) {
        if (path) AddFile(*path);
    });
}

void TrackAdder::AddFile(const std::string& path) {
    if (!CanStart()) return;
    // The coroutine reads this path after the hash and again at the end, so it must be set before
    // the spawn. Clearing the library entry makes a retry take the file's way.
    _lastPickedPath = path;
    _lastLibraryEntry.reset();
    _status = {.UploadFileName = DisplayNameOf(path)};
    _sequence.Spawn(Run(FromFile()));
}

void TrackAdder::AddFromLibrary(const MusicLibrary::Entry& entry) {
    if (!CanStart()) return;
    _lastPickedPath = entry.SourcePath;
    _lastLibraryEntry = entry;
    _status = {.UploadFileName = entry.Title.empty() ? DisplayNameOf(entry.SourcePath) : entry.Title};
    _sequence.Spawn(Run(FromLibrary(entry)));
}

void TrackAdder::RetryLastUpload() {
    // Passes a copy, because AddFromLibrary assigns to _lastLibraryEntry while it still reads its
    // argument.
    if (_lastLibraryEntry) return AddFromLibrary(MusicLibrary::Entry(*_lastLibraryEntry));
    if (!_lastPickedPath.empty()) AddFile(_lastPickedPath);
}

// Works up to the moment the add command is sent. From then on the phase is None, so there is
// nothing left to cancel here.
void TrackAdder::CancelUpload() {
    if (!_status.IsUploadActive()) return;
    _sequence.Cancel();
    _status = {};
    UploadStateChanged();
}

void TrackAdder::DismissUpload() {
    if (_status.IsUploadActive()) return;
    _status = {};
    UploadStateChanged();
}

Task<> TrackAdder::Run(Task<Outcome> sequence) {
    // Stops waiting for an earlier add, whose deadline could otherwise report a failure in the
    // middle of this one.
    _addDeadline.Stop();
    try {
        FinishAdd(co_await std::move(sequence));
    } catch (const std::exception& error) {
        Log::Error("[Music] add failed: {}", error.what());
        Fail("افزودن آهنگ ناموفق بود", true);
    }
}

Task<TrackAdder::Outcome> TrackAdder::FromFile() {
    SetPhase(UploadPhase::Hashing);
    const auto hash = co_await _uploader.HashFileAsync(_lastPickedPath);
    if (!hash.Value) co_return {.ErrorCode = hash.ErrorCode};
    if (_music.HttpBase().empty()) co_return {.ErrorCode = "no_server"};
    co_return co_await ProbeOrUpload(*hash.Value);
}

// The entry is taken by value, since the coroutine may outlive the caller's reference.
Task<TrackAdder::Outcome> TrackAdder::FromLibrary(MusicLibrary::Entry entry) {
    SetPhase(UploadPhase::Probing);
    if (_music.HttpBase().empty()) co_return {.ErrorCode = "no_server"};
    if (auto track = co_await _uploader.Probe(_music.HttpBase(), entry.TrackId)) co_return {track};

    SetPhase(UploadPhase::Hashing);
    const auto hash = co_await _uploader.HashFileAsync(entry.SourcePath);
    const bool isGone = hash.ErrorCode == "no_file";
    // The id is the hash of the file's content. A missing or changed file can no longer provide
    // this track, so the entry goes; after any other read error it stays.
    if (isGone || (hash.Value && hash.Value != entry.TrackId)) _music.Library.Remove(entry.TrackId);
    if (!hash.Value) co_return {.ErrorCode = isGone ? "gone" : hash.ErrorCode};
    // For an unchanged file the probe above has just missed, so it goes straight to the upload.
    // Changed content has a new hash, which the service may already hold.
    co_return co_await (hash.Value == entry.TrackId ? UploadWithSession(*hash.Value) : ProbeOrUpload(*hash.Value));
}

Task<TrackAdder::Outcome> TrackAdder::ProbeOrUpload(std::string sha) {
    SetPhase(UploadPhase::Probing);
    if (auto track = co_await _uploader.Probe(_music.HttpBase(), sha)) co_return {track};
    co_return co_await UploadWithSession(sha);
}

Task<TrackAdder::Outcome> TrackAdder::UploadWithSession(std::string sha) {
    SetPhase(UploadPhase::Authorizing);
    MusicSession& session = _music.Session;
    if (!session.HasToken() || session.IsExpiring()) session.RequestNow();
    // Asks again every 100 ms for at most 10 s, without blocking the thread. If no token comes,
    // the server's own reason is preferred to "no_session".
    for (Duration waited{}; !session.HasToken() && waited < SessionWait; waited += SessionPoll)
        co_await Delay(SessionPoll);
    if (!session.HasToken())
        co_return {.ErrorCode = session.LastDenial().empty() ? "no_session" : session.LastDenial()};

    SetPhase(UploadPhase::Uploading);
    co_return co_await _uploader.Upload(_lastPickedPath, sha, _music.HttpBase(), session.Granted().Token,
                                        [this](float progress) { OnUploadProgress(progress); });
}

// At 1 the phase moves on to Processing, and later reports are dropped by the first check, so the
// status cannot fall back to Uploading.
void TrackAdder::OnUploadProgress(float progress) {
    if (_status.Phase != UploadPhase::Uploading) return;
    _status.UploadProgress01 = std::clamp(progress, 0.0f, 1.0f);
    SetPhase(progress >= 1 ? UploadPhase::Processing : UploadPhase::Uploading);
}

void TrackAdder::FinishAdd(Outcome outcome) {
    auto& [track, code] = outcome;
    if (!track)
        return Fail(code == "gone" ? "این آهنگ دیگر در دسترس نیست" : MusicUploader::Explain(code), IsRetryable(code));

    if (track->Title.empty()) track->Title = DisplayNameOf(_lastPickedPath);
    _music.Library.Add(*track, _lastPickedPath);
    _status.UploadProgress01 = 1;
    // ConfirmAdd looks for this id and acts only while the timer runs, so both must be set before
    // it is called.
    _awaitingAdd = track->TrackId;
    _addDeadline.Start(AddConfirmTimeout, [this] { Fail("افزودن به لیست انجام نشد؛ دوباره تلاش کن", true); });
    _music.CmdAdd(*track);
    SetPhase(UploadPhase::None);
    // A track that was already in the playlist may bring no change of state, so look once right
    // away.
    ConfirmAdd();
}

void TrackAdder::ConfirmAdd() {
    if (!_addDeadline.IsRunning() || _music.State().IndexOfTrack(_awaitingAdd) < 0) return;
    _addDeadline.Stop();
    SetPhase(UploadPhase::Done);
}

void TrackAdder::SetPhase(UploadPhase phase) {
    _status.Phase = phase;
    UploadStateChanged();
}

void TrackAdder::Fail(std::string message, bool canRetry) {
    _status.UploadProgress01 = 0;
    _status.UploadError = std::move(message);
    _status.CanRetry = canRetry;
    // Comes last because it raises the event, and listeners must find the message and the retry
    // flag already set.
    SetPhase(UploadPhase::Failed);
}

}  // namespace pelmix
