// Decodes and saves whatever a peer may send as a voice message.
#include "chat/service/voice/voice_codec.h"
#include "chat/service/voice/voice_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelmix::chat;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    VoiceCodecFactory::Current().Decode(input);
    if (const auto stream = VoiceStream::Read(input)) stream->ToOggFile();
    return 0;
}
