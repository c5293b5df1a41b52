/*
 * Names base64 text by its hash, cuts it into equal pieces with a shorter last one, and rebuilds
 * it from pieces kept sorted by index, whatever order they came in.
 */
#include "chat/service/wire/media_chunks.h"

#include "chat/service/wire/packets.h"
#include "platform/crypto/crypto.h"

namespace pelmix::chat {

std::string ComputeMediaId(std::string_view base64) {
    return base64.empty() ? std::string() : Sha256Hex(base64);
}

int ChunkCount(std::string_view base64) {
    // Rounds up: 768 characters make one chunk, 769 make two, and empty text none.
    return static_cast<int>((base64.size() + MediaChunkSize - 1) / MediaChunkSize);
}

std::string ChunkAt(std::string_view base64, int index) {
    return std::string(base64.substr(static_cast<std::size_t>(index) * MediaChunkSize, MediaChunkSize));
}

bool ChunkAssembly::Add(int index, const std::string& data) {
    if (index < 0 || index >= _totalChunks || _receivedLength + std::ssize(data) > _totalLength) return false;
    // The first chunk under an index stays; a repeat must not add to the length.
    if (!_chunks.try_emplace(index, data).second) return false;
    _receivedLength += std::ssize(data);
    return true;
}

std::string ChunkAssembly::Join() const {
    std::string text;
    if (_receivedLength != _totalLength) return text;
    text.reserve(static_cast<std::size_t>(_totalLength));
    for (const auto& [index, data] : _chunks) text += data;
    return text;
}

}  // namespace pelmix::chat
