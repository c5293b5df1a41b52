/*
 * Keeps each track in a folder named after its id. Add decodes the file, brings it to one sample
 * rate, pads it to whole seconds and cuts it into segments that each decode on their own. Find
 * goes by the description alone, so a half-written track counts as missing. The store holds
 * nothing but its folder's path, so its methods share no changing state.
 */
#include "services/music/track_store.h"

#include "platform/audio/mixer.h"
#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/text/unicode.h"

namespace pelmix {
namespace {

// Written last, so a track that has one is whole.
constexpr const char* DescriptionFile = "track.json";
constexpr size_t LongestTag = 120;
// The phones' own rate, so that their seams fall on whole samples.
constexpr int Rate = Mixer::SampleRate;

// With segments of 10 s and an overlap of 250 ms, segment 1 of a 25 s track runs from 9.75 to 20 s
// and segment 2 from 19.75 to 25. The clip must already be padded to DurationSec, or the last
// range would run past its samples.
AudioClip CutSegment(const AudioClip& clip, const MusicTrack& track, int segment) {
    const int64_t leadIn = segment == 0 ? 0 : Rate * track.OverlapMs / 1000;
    const int64_t first = int64_t{Rate} * track.SegSec * segment - leadIn;
    const int64_t end = int64_t{Rate} * std::min(track.SegSec * (segment + 1), track.DurationSec);
    // Positions count frames, and a frame holds one sample per channel, hence the factor.
    return {Rate,
            clip.Channels,
            {clip.Samples.begin() + first * clip.Channels, clip.Samples.begin() + end * clip.Channels}};
}

}  // namespace

TrackStore::TrackStore(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::filesystem::create_directories(_folder);
}

std::optional<MusicTrack> TrackStore::Find(std::string_view trackId) const {
    // The id becomes part of a path, so it is checked before the disk is touched.
    const auto text = IsSafeTrackId(trackId) ? ReadFile(_folder / trackId / DescriptionFile) : std::nullopt;
    return text ? TryReadJson<MusicTrack>(*text, Dialect::Plain) : std::nullopt;
}

std::optional<std::string> TrackStore::ReadSegment(std::string_view trackId, int segment) const {
    return IsSafeTrackId(trackId) ? ReadFile(SegmentPath(trackId, segment)) : std::nullopt;
}

MusicTrack TrackStore::Add(const std::string& trackId, std::string_view file, int maxSeconds) const {
    SoundFile sound = DecodeSoundFile(file, maxSeconds);
    AudioClip clip = sound.Clip.SampleRate == Rate ? std::move(sound.Clip) : Resample(sound.Clip, Rate);

    MusicTrack track{trackId, RepairUtf8(Utf16Prefix(sound.Title, LongestTag)),
                     RepairUtf8(Utf16Prefix(sound.Artist, LongestTag))};
    // Phones count in whole seconds, so the end is padded with silence.
    track.DurationSec = std::max(1, static_cast<int>((clip.Frames() + Rate - 1) / Rate));
    // Rounds up: 25 s in segments of 10 gives (25 + 9) / 10 = 3.
    track.SegCount = (track.DurationSec + track.SegSec - 1) / track.SegSec;
    // Appends zeros, which are silence, up to the whole second that CutSegment counts on.
    clip.Samples.resize(static_cast<size_t>(track.DurationSec) * Rate * clip.Channels);

    for (int segment = 0; segment < track.SegCount; ++segment) {
        WriteFileAtomically(SegmentPath(trackId, segment),
                            EncodeSoundFile({CutSegment(clip, track, segment)}, SoundFormat::OggVorbis));
    }
    // If anything above throws, this is not reached, and a new upload of the same file writes the
    // segments again.
    WriteFileAtomically(_folder / trackId / DescriptionFile, WriteJson(track, Dialect::Plain));
    return track;
}

uintmax_t TrackStore::FreeBytes() const {
    return std::filesystem::space(_folder).available;
}

std::filesystem::path TrackStore::SegmentPath(std::string_view trackId, int segment) const {
    // Numbers are padded to three digits, so 7 gives seg007.ogg.
    return _folder / trackId / fmt::format("seg{:03}.ogg", segment);
}

}  // namespace pelmix
