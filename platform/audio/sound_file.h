// Sound files in memory: reads MP3, Ogg, FLAC and WAV, and writes the last three.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace pelmix {

struct SoundFile {
    AudioClip Clip;
    // From the file's tags; empty without them.
    std::string Title, Artist;
};

class SoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundTooLong : public SoundFileError {
public:
    SoundTooLong() : SoundFileError("The sound is too long") {}
};

// Keeps at most two channels. Throws SoundFileError, or SoundTooLong as soon as that many seconds are passed.
SoundFile DecodeSoundFile(std::string_view bytes, double maxSeconds = 600);

enum class SoundFormat { OggVorbis, Flac, Wav };
std::string EncodeSoundFile(const SoundFile& sound, SoundFormat format);

}  // namespace pelmix
