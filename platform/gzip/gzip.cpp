#include "platform/gzip/gzip.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>

namespace pelmix {
namespace {

constexpr int Level = 6;
constexpr std::size_t StackRoomBytes = 16 << 10;
constexpr std::size_t SmallestMember = 18;
constexpr std::size_t SizeFieldBytes = 4;
constexpr std::size_t BestDeflateRatio = 1032;

template <class T>
T* Required(T* allocated) {
    if (!allocated) {
        throw std::bad_alloc();
    }
    return allocated;
}

libdeflate_compressor* ThreadCompressor() {
    thread_local const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        Required(libdeflate_alloc_compressor(Level)), libdeflate_free_compressor);
    return compressor.get();
}

libdeflate_decompressor* ThreadDecompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        Required(libdeflate_alloc_decompressor()), libdeflate_free_decompressor);
    return decompressor.get();
}

// The inflated size that the member's last bytes claim.
std::size_t ClaimedSize(std::string_view member) {
    std::size_t size = 0;
    for (std::size_t i = 1; i <= SizeFieldBytes; ++i) {
        size = size << 8 | static_cast<unsigned char>(member[member.size() - i]);
    }
    return size;
}

}  // namespace

std::string GzipCompress(std::string_view bytes) {
    libdeflate_compressor* compressor = ThreadCompressor();
    const auto compressInto = [&](char* room, std::size_t size) {
        return libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), room, size);
    };
    const std::size_t bound = libdeflate_gzip_compress_bound(compressor, bytes.size());
    // The usual member is a fraction of its bound, so only its own size is allocated.
    if (char room[StackRoomBytes]; bound <= sizeof room) {
        return {room, compressInto(room, sizeof room)};
    }
    std::string member(bound, '\0');
    member.resize(compressInto(member.data(), member.size()));
    return member;
}

std::string GzipDecompress(std::string_view compressed, std::size_t maxBytes) {
    if (compressed.size() < SmallestMember) {
        throw GzipError("the data is too short to be GZip");
    }
    // The claim decides what is allocated, so it must be possible; inflating then holds the data to it.
    const std::size_t size = ClaimedSize(compressed);
    if (size > std::min(maxBytes, compressed.size() * BestDeflateRatio)) {
        throw GzipError("the data is not GZip, or inflates to more than " + std::to_string(maxBytes) + " bytes");
    }
    std::string bytes(size, '\0');
    if (libdeflate_gzip_decompress(ThreadDecompressor(), compressed.data(), compressed.size(), bytes.data(), size,
                                   nullptr) != LIBDEFLATE_SUCCESS) {
        throw GzipError("the data is not valid GZip");
    }
    return bytes;
}

}  // namespace pelmix
