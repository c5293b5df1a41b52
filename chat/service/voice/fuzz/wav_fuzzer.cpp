// Reads, draws and speeds up whatever a peer may send as a WAV file.
#include "chat/service/voice/audio_time_stretch.h"
#include "chat/service/voice/voice_clips.h"
#include "platform/text/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelmix;
    using namespace pelmix::chat;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const ClipPtr clip = MediaUtil::DecodeVoiceClip(ToBase64(input), "audio/wav")) {
        MediaUtil::ComputeWaveform(*clip, 40);
        AudioTimeStretch::Stretch(clip, 1.5f);
    }
    return 0;
}
