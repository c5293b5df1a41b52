/*
 * Derives the current track, the playback position and a track's place from the stored state
 * without changing it.
 */
#include "protocol/music/music_state.h"

#include <algorithm>

namespace pelmix {

// Points into `Playlist`, so it holds only until the list changes.
const MusicTrack* MusicState::Current() const {
    return Index >= 0 && Index < std::ssize(Playlist) ? &Playlist[Index] : nullptr;
}

int64_t MusicState::PositionAt(int64_t nowMs) const {
    // From PosMs 5000 at 100000, a time of 103000 gives 8000; an earlier time gives 5000, never
    // less. The track's length does not cap it.
    return Playing ? PosMs + std::max<int64_t>(0, nowMs - AtServerMs) : PosMs;
}

int MusicState::IndexOfTrack(std::string_view trackId) const {
    const auto found = std::ranges::find(Playlist, trackId, &MusicTrack::TrackId);
    return found == Playlist.end() ? -1 : static_cast<int>(found - Playlist.begin());
}

bool IsSafeTrackId(std::string_view trackId) {
    constexpr size_t Shortest = 8;
    const auto plain = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return trackId.size() >= Shortest && std::ranges::all_of(trackId, plain);
}

}  // namespace pelmix
