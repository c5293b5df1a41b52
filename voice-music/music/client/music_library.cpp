/*
 * Keeps a short list of tracks, newest first, in the preferences as JSON. The constructor reads it
 * once; after that Add and Remove change the copy in memory and write the whole list back.
 */
#include "voice-music/music/client/music_library.h"

#include <algorithm>

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/ui/preferences.h"

namespace pelmix {

PELMIX_DERIVED_RECORD(MusicLibrary::Entry, MusicTrack, "MusicLibrary+Entry", SourcePath, AddedUnix);

namespace {

constexpr const char* PrefKey = "pelmix_music_library_v1";
constexpr size_t MaxEntries = 20;

struct Wrapper {
    std::vector<MusicLibrary::Entry> Items;
};
PELMIX_RECORD(Wrapper, "MusicLibrary+Wrapper", Items);

}  // namespace

MusicTrack MusicLibrary::Entry::ToTrack() const {
    MusicTrack track = *this;
    // A stored entry may lack a usable segment length, and then the default of a new MusicTrack
    // stands in.
    if (track.SegSec < 1) track.SegSec = MusicTrack().SegSec;
    return track;
}

MusicLibrary::MusicLibrary(Preferences& preferences, const Clock& clock) : _preferences(preferences), _clock(clock) {
    try {
        if (const std::string text = preferences.GetString(PrefKey); !text.empty())
            _cache = ReadJson<Wrapper>(text, Dialect::Plain).Items;
    } catch (const JsonError& error) {
        // An unreadable text leaves the list empty, and the next Save overwrites it.
        Log::Warning("[Music] library load failed: {}", error.what());
    }
}

const MusicLibrary::Entry* MusicLibrary::Find(std::string_view trackId) const {
    const auto found = std::ranges::find(_cache, trackId, &Entry::TrackId);
    // The pointer leads into _cache and holds only until the next Add or Remove.
    return trackId.empty() || found == _cache.end() ? nullptr : &*found;
}

void MusicLibrary::Add(const MusicTrack& track, const std::string& sourcePath) {
    if (track.TrackId.empty()) return;
    Entry entry{track, sourcePath, _clock.UtcNow().UnixSeconds()};
    if (const Entry* known = Find(track.TrackId)) {
        // The artist already stored wins over the incoming one, and an empty source path does not
        // wipe a known one. Both must be copied before the erase, which invalidates `known`.
        entry.Artist = known->Artist;
        if (sourcePath.empty()) entry.SourcePath = known->SourcePath;
        _cache.erase(_cache.begin() + (known - _cache.data()));
    }
    _cache.insert(_cache.begin(), std::move(entry));
    // Only ever shortens: a 21st entry pushes out the last, which is the one added longest ago.
    _cache.resize(std::min(_cache.size(), MaxEntries));
    Save();
}

// The id is taken by value because a caller may pass the one inside an entry, which the erase
// would overwrite.
void MusicLibrary::Remove(std::string trackId) {
    std::erase_if(_cache, [&](const Entry& entry) { return entry.TrackId == trackId; });
    Save();
}

void MusicLibrary::Save() const {
    _preferences.SetString(PrefKey, WriteJson(Wrapper{_cache}, Dialect::Plain));
}

}  // namespace pelmix
