/*
 * Changes a room's music by arithmetic on the state and a time the caller passes in, with no clock
 * of its own. The position is kept as a pair, PosMs as it was at AtServerMs, so a playing track
 * needs no updates. MoveTo rewrites that pair together for jumps, pauses, stops and track ends.
 */
#include "services/music/playback_rules.h"

namespace pelmix {
namespace {

// The index wraps around the playlist.
bool MoveTo(MusicState& state, int index, int64_t positionMs, bool playing, int64_t nowMs) {
    const int count = static_cast<int>(state.Playlist.size());
    // Adding count keeps a step back positive: of three tracks, prev from 0 gives (-1 + 3) % 3 =
    // 2, and next from 2 gives 0.
    state.Index = count == 0 ? -1 : (index + count) % count;
    state.PosMs = positionMs;
    state.Playing = playing && count > 0;
    state.AtServerMs = nowMs;
    return true;
}

bool Add(MusicState& state, const MusicTrack& track, int64_t nowMs) {
    if (state.Playlist.size() >= LongestPlaylist || state.IndexOfTrack(track.TrackId) >= 0) return false;
    state.Playlist.push_back(track);
    // The first track added to an empty list becomes current, but paused.
    return state.Current() || MoveTo(state, 0, 0, false, nowMs);
}

bool Remove(MusicState& state, int index, int64_t nowMs) {
    state.Playlist.erase(state.Playlist.begin() + index);
    // The erase has moved the next track into this index; if the last one was removed, the index
    // wraps to 0.
    if (index == state.Index) return MoveTo(state, index, 0, state.Playing, nowMs);
    // Removing 0 while 2 plays makes the index 1: the same track, its position untouched.
    if (index < state.Index) --state.Index;
    return true;
}

}  // namespace

bool ApplyCommand(MusicState& state, const MusicCommand& command, int64_t nowMs) {
    const auto& [op, index, track] = command;
    if (op == "add") return Add(state, track, nowMs);
    if (!state.Current()) return false;

    const bool isListed = index >= 0 && index < std::ssize(state.Playlist);
    if (op == "remove") return isListed && Remove(state, index, nowMs);
    // PosMs is where the pause froze it, so playback resumes from there.
    if (op == "play" && index == -1) return !state.Playing && MoveTo(state, state.Index, state.PosMs, true, nowMs);
    if (op == "play") return isListed && MoveTo(state, index, 0, true, nowMs);
    if (op == "pause") return state.Playing && MoveTo(state, state.Index, state.PositionAt(nowMs), false, nowMs);
    if (op == "next") return MoveTo(state, state.Index + 1, 0, true, nowMs);
    if (op == "prev") return MoveTo(state, state.Index - 1, 0, true, nowMs);
    if (op == "stop") return MoveTo(state, state.Index, 0, false, nowMs);
    return false;
}

bool AdvancePastEnds(MusicState& state, int64_t nowMs) {
    bool advanced = false;
    for (auto end = TrackEndMs(state); end && *end <= nowMs; end = TrackEndMs(state)) {
        // The next track starts at the old one's end, not at nowMs, so a late call loses no time:
        // with 2 s tracks started at 0, a call at 5000 ends up 1000 ms into the third.
        advanced = MoveTo(state, state.Index + 1, 0, true, *end);
    }
    return advanced;
}

std::optional<int64_t> TrackEndMs(const MusicState& state) {
    if (!state.Playing || !state.Current()) return std::nullopt;
    // A 2 s track started at 10000 from PosMs 500 ends at 11500. The floor of one second
    // guarantees that the loop in AdvancePastEnds finishes.
    return state.AtServerMs + std::max(1, state.Current()->DurationSec) * int64_t{1000} - state.PosMs;
}

}  // namespace pelmix
