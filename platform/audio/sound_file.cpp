/*
 * Decodes and encodes whole sound files in memory by giving libsndfile callbacks over a string in
 * place of a file on disk. The callbacks find their MemoryFile through the user pointer and share
 * its bytes and position. Decoding goes block by block into clamped samples, and encoding sets the
 * tags, writes the sound and takes the bytes last.
 */
#include "platform/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace pelmix {
namespace {

constexpr sf_count_t BlockFrames = 4096;
constexpr int LowestRate = 4000, HighestRate = 96'000;

// The library's view of a file that lies in a string.
class MemoryFile {
public:
    // The library keeps the address of this object for its callbacks, so the object must not be
    // moved or copied while the file is open.
    MemoryFile(std::string bytes, int mode, SF_INFO& info) : _bytes(std::move(bytes)) {
        SF_VIRTUAL_IO access{Length, Seek, Read, Write, Tell};
        // Opening goes through the library's own globals.
        static std::mutex opening;
        // Held until the error text is read too: without a handle, sf_strerror reports from a
        // global.
        const std::lock_guard lock(opening);
        _file.reset(sf_open_virtual(&access, mode, &info, this));
        if (!_file) throw SoundFileError(sf_strerror(nullptr));
    }

    SNDFILE* Handle() const { return _file.get(); }

    std::string Tag(int kind) const {
        const char* text = sf_get_string(Handle(), kind);
        return text ? text : "";
    }

    std::string Finish() {
        // Closing may still write through the callbacks, for instance to complete a header, so it
        // has to come before the bytes are given away.
        _file.reset();
        return std::move(_bytes);
    }

private:
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self)._bytes.size()); }
    static sf_count_t Tell(void* self) { return Of(self)._at; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // From position 100 an offset of -100 leads to 0 and -101 is refused. A position past the
        // end is allowed: Read then gives nothing, and Write fills the gap with zeros.
        if (offset < -origin || offset > INT32_MAX) return -1;
        return Of(self)._at = origin + offset;
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self) {
        count = std::min(count, Length(self) - Tell(self));
        if (count <= 0) return 0;
        std::memcpy(target, Of(self)._bytes.data() + Tell(self), count);
        Of(self)._at += count;
        return count;
    }

    static sf_count_t Write(const void* source, sf_count_t count, void* self) {
        // Grows but never shrinks: rewriting 4 bytes at position 40 of a 1000-byte file leaves
        // 1000 bytes.
        Of(self)._bytes.resize(std::max(Length(self), Tell(self) + count));
        std::memcpy(Of(self)._bytes.data() + Tell(self), source, count);
        Of(self)._at += count;
        return count;
    }

    // The bytes and position stand before _file, so they outlive it and the callbacks can still
    // use them while it closes.
    std::string _bytes;
    sf_count_t _at = 0;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> _file{nullptr, sf_close};
};

}  // namespace

SoundFile DecodeSoundFile(std::string_view bytes, double maxSeconds) {
    SF_INFO info{};
    const MemoryFile file(std::string(bytes), SFM_READ, info);
    if (info.samplerate < LowestRate || info.samplerate > HighestRate) throw SoundFileError("Unusual sample rate");

    SoundFile sound{{info.samplerate, std::min(info.channels, 2)}, file.Tag(SF_STR_TITLE), file.Tag(SF_STR_ARTIST)};
    AudioClip& clip = sound.Clip;
    // Sized by the file's channels, not the clip's, since the library writes them all.
    std::vector<float> block(BlockFrames * info.channels);
    for (sf_count_t frames; (frames = sf_readf_float(file.Handle(), block.data(), BlockFrames)) > 0;) {
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < clip.Channels; ++channel) {
                // Further channels are dropped, not mixed in: with six, frame 10 starts at index
                // 60, and only 60 and 61 are kept.
                const float sample = block[frame * info.channels + channel];
                // Clamping lets a NaN through, so that is replaced first.
                clip.Samples.push_back(std::isnan(sample) ? 0 : std::clamp(sample, -1.0f, 1.0f));
            }
        }
        // Tested on what has been decoded so far, so a small file that unpacks to hours is given
        // up within one block of the limit.
        if (clip.Length() > maxSeconds) throw SoundTooLong();
    }
    if (clip.Samples.empty()) throw SoundFileError("The file holds no sound");
    return sound;
}

std::string EncodeSoundFile(const SoundFile& sound, SoundFormat format) {
    // In the order of SoundFormat, whose value is the index.
    constexpr int Formats[] = {SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                               SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const AudioClip& clip = sound.Clip;
    SF_INFO info{.samplerate = clip.SampleRate, .channels = clip.Channels, .format = Formats[static_cast<int>(format)]};
    MemoryFile file({}, SFM_WRITE, info);
    if (!sound.Title.empty()) sf_set_string(file.Handle(), SF_STR_TITLE, sound.Title.c_str());
    if (!sound.Artist.empty()) sf_set_string(file.Handle(), SF_STR_ARTIST, sound.Artist.c_str());

    // The Vorbis encoder keeps a whole write on the stack.
    const auto total = static_cast<sf_count_t>(clip.Frames());
    for (sf_count_t at = 0; at < total; at += BlockFrames) {
        // 10,000 frames go out as 4096, 4096 and 1808.
        const sf_count_t frames = std::min(BlockFrames, total - at);
        if (sf_writef_float(file.Handle(), clip.Samples.data() + at * clip.Channels, frames) != frames) {
            throw SoundFileError(sf_strerror(file.Handle()));
        }
    }
    return file.Finish();
}

}  // namespace pelmix
