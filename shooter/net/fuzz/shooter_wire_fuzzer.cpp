// Feeds arbitrary bytes to the message and property-table reader. What can be read must be written again to bytes
// that read back to the same bytes (floats may be NaN, so bytes are compared, not values), and a relayed copy with its
// sender stamped must read as that table plus the stamp.
#include <cstdlib>

#include "platform/log/log.h"
#include "shooter/net/frames.h"

namespace pelmix::shooter {
namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void ReadMessage(std::string_view bytes) {
    ShooterMessage message;
    try {
        message = DecodeMessage(bytes);
    } catch (const WireError&) {
        return;
    }
    std::string again;
    try {
        again = message.Type == zv_LiteNetMessageType::TargetedEvent
                    ? EncodeTargetedEvent(message.Target, message.Code, message.Table.get())
                    : EncodeEvent(message.Code, message.Table.get());
    } catch (const WireError&) {
        return;  // A text that was read can be too long to write only if it was cut; neither side sends it.
    }
    const ShooterMessage reread = DecodeMessage(again);
    Check(reread.Code == message.Code && reread.Target == message.Target);
    Check(EncodeEvent(reread.Code, reread.Table.get()) == EncodeEvent(message.Code, message.Table.get()));

    const ShooterMessage stamped = DecodeMessage(StampedEvent(bytes, message, 7));
    Check(stamped.Table->ReadInt32(SenderActorKey, 0) == 7);
    stamped.Table->Erase(SenderActorKey);
    message.Table->Erase(SenderActorKey);
    Check(EncodeEvent(stamped.Code, stamped.Table.get()) == EncodeEvent(message.Code, message.Table.get()));
}

}  // namespace
}  // namespace pelmix::shooter

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        pelmix::Log::SetLevel(pelmix::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    pelmix::shooter::ReadMessage(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
