// The tracks that this user added last, so that he can add them again without uploading.
#pragma once

#include "platform/async/clock.h"
#include "protocol/music/music_state.h"

namespace pelmix {

class Preferences;

class MusicLibrary {
public:
    struct Entry : MusicTrack {
        // The file that it was added from.
        std::string SourcePath;
        int64_t AddedUnix = 0;

        MusicTrack ToTrack() const;
    };

    MusicLibrary(Preferences& preferences, const Clock& clock);

    // The most recent first.
    const std::vector<Entry>& All() const { return _cache; }
    const Entry* Find(std::string_view trackId) const;
    // Adds or refreshes an entry.
    void Add(const MusicTrack& track, const std::string& sourcePath);
    void Remove(std::string trackId);

private:
    void Save() const;

    Preferences& _preferences;
    const Clock& _clock;
    std::vector<Entry> _cache;
};

}  // namespace pelmix
