// Feeds arbitrary bytes to the frame, the GZip and the JSON layer. What can be read must be writable, and read again.
#include <cstdlib>
#include <cstring>

#include "platform/gzip/gzip.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "protocol/envelope.h"
#include "protocol/frame.h"
#include "protocol/registry.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace pelmix {
namespace {

constexpr size_t MaxInflatedBytes = 1 << 20;

const RecordRegistry& Records() {
    static const RecordRegistry records = [] {
        Log::SetLevel(LogLevel::Off);
        RecordRegistry registry;
        RegisterProtocolRecords(registry);
        return registry;
    }();
    return records;
}

void ReadFrame(std::string_view message) {
    static const EnvelopeReader reader(Records(), MaxInflatedBytes);
    std::string again;
    try {
        const auto payload = ReadPayload(message, FrameReader::Server);
        const AnyRecord record = payload ? reader.Decode(*payload) : AnyRecord();
        if (!record || record.Type()->Kind != ValueKind::Record) return;
        again = WriteJson(record, Dialect::App);
    } catch (const GzipError&) {
        return;
    } catch (const JsonError&) {
        return;
    }
    // The server relays records: one that it could read, a client must be able to read too.
    if (!TryReadJson<AnyRecord>(again, Dialect::App, &Records())) std::abort();
}

// Chance alone would never spell a record or its checksum, so inputs start now and then from a sound one.
std::string SoundInput(unsigned seed) {
    static const std::vector<const ValueType*> types = Records().All();
    const ValueType& type = *types[seed / 2 % types.size()];
    const AnyRecord record(type, type.Create());
    return seed % 2 == 0 ? WriteJson(record, Dialect::App) : FramePayload(EncodePayload(record));
}

}  // namespace
}  // namespace pelmix

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    constexpr unsigned OneIn = 101;
    const std::string sound = seed % OneIn == 0 ? pelmix::SoundInput(seed / OneIn) : "";
    if (sound.empty() || sound.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, sound.data(), sound.size());
    return sound.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmix;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadFrame(input);
    ReadFrame(FramePayload(input));
    ReadFrame(FramePayload(Comperesor::CompressString(input)));
    // A member that goes on from a start, split where the first byte says, must read back whole, also after a start
    // that the thread kept from the last input.
    const size_t split = input.empty() ? 0 : static_cast<uint8_t>(input[0]) * input.size() / 256;
    const std::string member = GzipCompress(input.substr(0, split), input.substr(split));
    if (GzipDecompress(member, input.size()) != input) std::abort();
    ReadFrame(FramePayload(member));
    return 0;
}
