/*
 * Keeps each track's segments in a folder of its own and lets a download show up only when it is
 * finished. A writer calls BeginWrite, fills the file it is given, and then calls CommitWrite or
 * AbortWrite; Has and SegmentPath see only the committed name. Prune walks the same folders,
 * clears leftovers and frees space. The object holds nothing but the root path, so all state is on
 * the disk.
 */
#include "voice-music/music/client/music_cache.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace pelmix {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view PartSuffix = ".part";
constexpr std::chrono::minutes AbandonedAfter{5};

uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    // A missing file counts as empty, so callers need no separate check for existence.
    return error ? 0 : size;
}

bool Delete(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    // Deleting a path that does not exist is no error and gives true.
    return !error;
}

std::vector<fs::path> Children(const fs::path& folder) {
    std::error_code unreadable;
    // A folder that cannot be opened gives an empty list. The names are collected first, so
    // callers may delete while they go through them.
    return {fs::directory_iterator(folder, unreadable), {}};
}

struct CachedTrack {
    fs::path Folder;
    uintmax_t Size = 0;
    fs::file_time_type Written = fs::file_time_type::min();
    bool IsDownloading = false;
};

CachedTrack Tidy(const fs::path& folder, fs::file_time_type now) {
    CachedTrack track{folder};
    for (const fs::path& file : Children(folder)) {
        std::error_code gone;
        const auto written = fs::last_write_time(file, gone);
        if (!file.native().ends_with(PartSuffix)) {
            track.Size += SizeOf(file);
            track.Written = std::max(track.Written, written);
        } else if (written < now - AbandonedAfter) {
            // A part file untouched for more than five minutes belongs to no running download; a
            // younger one marks the track as still downloading.
            Delete(file);
        } else {
            track.IsDownloading = true;
        }
    }
    return track;
}

}  // namespace

fs::path MusicCache::TrackDir(std::string_view trackId) const {
    // Track "abcd" lands in ab/abcd under the root, which keeps any single folder from holding
    // every track.
    return _root / trackId.substr(0, 2) / trackId;
}

fs::path MusicCache::SegmentPath(std::string_view trackId, int index) const {
    return TrackDir(trackId) / fmt::format("seg{:03}.ogg", index);
}

fs::path MusicCache::PartPath(std::string_view trackId, int index) const {
    return SegmentPath(trackId, index) += PartSuffix;
}

bool MusicCache::Has(std::string_view trackId, int index) const {
    return trackId.size() >= 2 && SizeOf(SegmentPath(trackId, index)) > 0;
}

fs::path MusicCache::BeginWrite(std::string_view trackId, int index) const {
    fs::create_directories(TrackDir(trackId));
    AbortWrite(trackId, index);
    return PartPath(trackId, index);
}

bool MusicCache::CommitWrite(std::string_view trackId, int index) const {
    std::error_code error;
    const bool hasContent = SizeOf(PartPath(trackId, index)) > 0;
    // The rename puts the finished file in place in one step, so a reader never meets half a
    // segment under the final name.
    if (hasContent) fs::rename(PartPath(trackId, index), SegmentPath(trackId, index), error);
    // After a successful rename there is nothing left to delete; after a failed one, or an empty
    // download, this removes the part file.
    AbortWrite(trackId, index);
    return hasContent && !error;
}

void MusicCache::AbortWrite(std::string_view trackId, int index) const {
    Delete(PartPath(trackId, index));
}

void MusicCache::Remove(std::string_view trackId, int index) const {
    Delete(SegmentPath(trackId, index));
}

void MusicCache::Prune(fs::file_time_type now, uintmax_t maxBytes) const {
    std::vector<CachedTrack> tracks;
    uintmax_t total = 0;
    for (const fs::path& group : Children(_root)) {
        for (const fs::path& folder : Children(group)) {
            const CachedTrack track = Tidy(folder, now);
            total += track.Size;
            if (track.Size > 0) tracks.push_back(track);
            // A folder without finished segments goes too, unless a recent part file shows that a
            // download is under way.
            if (track.Size == 0 && !track.IsDownloading) Delete(folder);
        }
    }
    std::ranges::sort(tracks, {}, &CachedTrack::Written);
    for (const CachedTrack& track : tracks) {
        // With a limit of 300 MB and tracks of 200, 80 and 60 MB, oldest first, the total of 340
        // drops to 140 after the first and the others stay. A track that cannot be deleted still
        // counts, so the next one is tried.
        if (total > maxBytes && Delete(track.Folder)) total -= track.Size;
    }
}

}  // namespace pelmix
