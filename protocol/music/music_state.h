// A room's playlist and playback, as the music service keeps them and pushes them to the phones.
#pragma once

#include "platform/json/record.h"

namespace pelmix {

inline constexpr const char* MusicSecretVariable = "PELMIX_MUSIC_SECRET";
inline constexpr uint16_t DefaultMusicPort = 8081;
inline constexpr size_t MaxMusicFileBytes = 15 << 20;

struct MusicTrack {
    // The SHA-256 of the uploaded file.
    std::string TrackId;
    std::string Title;
    std::string Artist;
    int DurationSec = 0;
    int SegCount = 0;
    int SegSec = 10;
    // Every segment but the first begins with this much of the sound before it.
    int OverlapMs = 250;
};
PELMIX_RECORD(MusicTrack, "Pelmix.Music.MusicTrack", TrackId, Title, Artist, DurationSec, SegCount, SegSec, OverlapMs);

struct MusicState {
    // Up to this length the DJ's phone adds his library to the playlist by itself.
    static constexpr int MaxPlaylist = 20;

    // Rises with every change.
    int V = 0;
    bool Playing = false;
    int Index = -1;
    bool RepeatOne = false;
    // The position in the current track at the service's time AtServerMs.
    int64_t PosMs = 0;
    int64_t AtServerMs = 0;
    std::vector<MusicTrack> Playlist;

    // Null when there is none.
    const MusicTrack* Current() const;
    int64_t PositionAt(int64_t nowMs) const;
    // -1 when it is not in the playlist.
    int IndexOfTrack(std::string_view trackId) const;
};
PELMIX_RECORD(MusicState, "Pelmix.Music.MusicState", V, Playing, Index, RepeatOne, PosMs, AtServerMs, Playlist);

// The answer to a probe or an upload.
struct UploadResponse {
    bool ok = false;
    bool exists = false;
    std::string trackId;
    float durationSec = 0;
    int segCount = 0;
    int segSec = 0;
    int overlapMs = 0;
    std::string title;
    std::string artist;
};
PELMIX_RECORD(UploadResponse, "Pelmix.Music.UploadResponse", ok, exists, trackId, durationSec, segCount, segSec,
              overlapMs, title, artist);

// Eight or more ASCII letters and digits: nothing else may enter a path or an address.
bool IsSafeTrackId(std::string_view trackId);

}  // namespace pelmix
