// Downloaded segments as files, so that a track heard before starts at once. Any thread may call it.
#pragma once

#include <filesystem>
#include <string_view>

namespace pelmix {

// Track ids must have passed IsSafeTrackId.
class MusicCache {
public:
    static constexpr uintmax_t MaxBytes = 300 << 20;

    explicit MusicCache(const std::filesystem::path& dataFolder) : _root(dataFolder / "PelmixMusic") {}

    std::filesystem::path TrackDir(std::string_view trackId) const;
    std::filesystem::path SegmentPath(std::string_view trackId, int index) const;
    bool Has(std::string_view trackId, int index) const;

    // Makes the track's folder and gives the file to write into; throws when it cannot.
    std::filesystem::path BeginWrite(std::string_view trackId, int index) const;
    // False when nothing was written.
    bool CommitWrite(std::string_view trackId, int index) const;
    void AbortWrite(std::string_view trackId, int index) const;
    void Remove(std::string_view trackId, int index) const;

    // Deletes abandoned downloads, and then the tracks written longest ago until the rest fits.
    void Prune(std::filesystem::file_time_type now, uintmax_t maxBytes = MaxBytes) const;

private:
    std::filesystem::path PartPath(std::string_view trackId, int index) const;

    std::filesystem::path _root;
};

}  // namespace pelmix
