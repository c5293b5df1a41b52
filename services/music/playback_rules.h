// What the DJ's commands and the passing of time do to a room's music.
#pragma once

#include "protocol/music/music_state.h"

namespace pelmix {

inline constexpr size_t LongestPlaylist = 50;

struct MusicCommand {
    // "play", "pause", "next", "prev", "remove", "stop" or "add".
    std::string Op;
    // For "play", where -1 resumes, and "remove".
    int Index = -1;
    // For "add".
    MusicTrack Track;
};

// Both give whether the state changed; raising its version is up to the caller.
bool ApplyCommand(MusicState& state, const MusicCommand& command, int64_t nowMs);
// Moves on past every track that has ended. After the last comes the first again.
bool AdvancePastEnds(MusicState& state, int64_t nowMs);

// When the current track ends; nothing unless it is playing.
std::optional<int64_t> TrackEndMs(const MusicState& state);

}  // namespace pelmix
