#include "protocol/envelope.h"

#include "platform/json/json.h"
#include "protocol/room_records.h"

namespace pelmix {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t UsualJsonBytes = 4096;
constexpr std::string_view GameDataKey = ",\"GameData\":";

}  // namespace

std::string Comperesor::CompressString(std::string_view text) {
    return GzipCompress(text);
}

std::string Comperesor::DecompressString(std::string_view payload, size_t maxBytes) {
    std::string text = GzipDecompress(payload, maxBytes);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

size_t Comperesor::SharedStartLength(std::string_view json) {
    static const std::string opening = fmt::format(R"({{"$type":"{}",)", TypeOf<Net_RoomOrGameData>().Tag);
    if (!json.starts_with(opening)) return 0;
    const size_t key = json.find(GameDataKey, opening.size());
    return key == std::string_view::npos ? 0 : key + GameDataKey.size();
}

std::string Comperesor::CompressJson(std::string_view json) {
    const size_t shared = SharedStartLength(json);
    return GzipCompress(json.substr(0, shared), json.substr(shared));
}

std::string EncodePayload(const AnyRecord& record) {
    std::string json;
    json.reserve(UsualJsonBytes);
    AppendJson(json, record, Dialect::App);
    return Comperesor::CompressJson(json);
}

AnyRecord EnvelopeReader::Decode(std::string_view payload) const {
    if (payload.empty()) return {};
    const std::string json = Comperesor::DecompressString(payload, _maxInflatedBytes);
    return json.empty() ? AnyRecord() : ReadJson<AnyRecord>(json, Dialect::App, &_binder);
}

}  // namespace pelmix
