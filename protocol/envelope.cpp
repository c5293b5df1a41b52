#include "protocol/envelope.h"

#include "platform/json/json.h"

namespace pelmix {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t UsualJsonBytes = 4096;

}  // namespace

std::string Comperesor::CompressString(std::string_view text) {
    return GzipCompress(text);
}

std::string Comperesor::DecompressString(std::string_view payload, size_t maxBytes) {
    std::string text = GzipDecompress(payload, maxBytes);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

std::string EncodePayload(const AnyRecord& record) {
    std::string json;
    json.reserve(UsualJsonBytes);
    AppendJson(json, record, Dialect::App);
    return Comperesor::CompressString(json);
}

AnyRecord EnvelopeReader::Decode(std::string_view payload) const {
    if (payload.empty()) return {};
    const std::string json = Comperesor::DecompressString(payload, _maxInflatedBytes);
    return json.empty() ? AnyRecord() : ReadJson<AnyRecord>(json, Dialect::App, &_binder);
}

}  // namespace pelmix
