// Naming a media file by its content, and cutting its base64 text into chunks and back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pelmix::chat {

// The media id: SHA-256 of the base64 text itself, in lower-case hexadecimal. Empty for empty text.
std::string ComputeMediaId(std::string_view base64);

int ChunkCount(std::string_view base64);
std::string ChunkAt(std::string_view base64, int index);

// Collects the chunks of one transfer in any order. It holds only what has arrived, whatever was announced.
class ChunkAssembly {
public:
    ChunkAssembly(int totalChunks, int totalLength) : _totalChunks(totalChunks), _totalLength(totalLength) {}

    // False for a chunk that is out of range, repeated, or longer than what is still missing.
    bool Add(int index, const std::string& data);

    bool IsComplete() const { return std::ssize(_chunks) == _totalChunks; }
    float Progress() const { return static_cast<float>(_chunks.size()) / static_cast<float>(_totalChunks); }

    // The whole text; empty when its length is not the announced one.
    std::string Join() const;

private:
    int _totalChunks;
    std::int64_t _totalLength;
    std::int64_t _receivedLength = 0;
    std::map<int, std::string> _chunks;
};

}  // namespace pelmix::chat
