// GZip of whole buffers. Any thread may call it; each keeps its own compressor.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelmix {

class GzipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a payload from the network may inflate to, unless a setting says otherwise.
inline constexpr std::size_t DefaultMaxInflatedBytes = 16 << 20;

// One standard GZip member.
std::string GzipCompress(std::string_view bytes);

// What a caller that brings the same start again and again, such as a room for its states, keeps of its last: it is
// found there whatever other starts the threads compressed meanwhile. Holds nothing until its first member.
class GzipStart {
public:
    GzipStart();
    ~GzipStart();
    GzipStart(const GzipStart&) = delete;
    GzipStart& operator=(const GzipStart&) = delete;

    struct Compressed;

private:
    friend std::string GzipCompress(std::string_view start, std::string_view rest, GzipStart* kept);
    std::shared_ptr<const Compressed> _last;
};

// One standard GZip member of `start` followed by `rest`, for texts that many members begin alike. A start is
// compressed once while it is in `kept` or among those that the threads used lately; a thread's call that brings the
// start of its last compresses only the rest, with the start as its dictionary, and the pieces are joined into one
// member.
std::string GzipCompress(std::string_view start, std::string_view rest, GzipStart* kept = nullptr);

// Throws `GzipError` for input that is not one GZip member, is damaged, or would exceed `maxBytes`.
std::string GzipDecompress(std::string_view compressed, std::size_t maxBytes = DefaultMaxInflatedBytes);

}  // namespace pelmix
