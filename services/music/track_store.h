// The uploaded tracks on disk: one folder each, of Vorbis segments and a description. Any thread may call it.
#pragma once

#include <filesystem>

#include "protocol/music/music_state.h"

namespace pelmix {

class TrackStore {
public:
    explicit TrackStore(std::filesystem::path folder);

    std::optional<MusicTrack> Find(std::string_view trackId) const;
    std::optional<std::string> ReadSegment(std::string_view trackId, int segment) const;
    // Decodes the file and cuts it; throws SoundFileError for one that is no sound or too long.
    MusicTrack Add(const std::string& trackId, std::string_view file, int maxSeconds) const;

    uintmax_t FreeBytes() const;

private:
    std::filesystem::path SegmentPath(std::string_view trackId, int segment) const;

    std::filesystem::path _folder;
};

}  // namespace pelmix
