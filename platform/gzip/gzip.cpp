#include "platform/gzip/gzip.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

namespace pelmix {
namespace {

// Measured on rooms' updates against a slow compressor's default level. A start, compressed once for many members, is
// worth the highest level. A short rest, most of whose matches lie in its start, is written at level 0 in DEFLATE's
// fixed code: at levels 1 to 3 the compressor builds a Huffman code from each rest's own counts, which for a rest of a
// thousand bytes costs more than finding its matches (on 15,352 recorded Hokm states: 2.9 µs and 324 bytes a rest
// against 9.3 µs and 302 at level 1, and 13.9 µs and 297 at level 3). A short text without a start, whose matches are
// its own, is worth a code of its own at level 1; a long one, which repeats itself more, level 2. A text of a few
// hundred bytes, such as a player's move, is written in the fixed code too: a code of its own saves it at most a dozen
// bytes, and costs the writer 2.5 µs where the fixed code takes 0.2, and the reader, who builds its tables from the
// member, 1.3 µs where the fixed code's tables are built once (a move of 120 bytes: 127 bytes against 132).
constexpr int StartLevel = 3;
constexpr int RestLevel = 0;
constexpr int ShortTextLevel = 1;
constexpr int LongTextLevel = 2;
constexpr int Levels = 4;
constexpr std::size_t LongTextBytes = 8 << 10;
constexpr std::size_t FixedCodeTextBytes = 256;
constexpr std::size_t LevelBufferBytes = std::max<std::size_t>(ISAL_DEF_LVL3_DEFAULT, ISAL_DEF_LVL2_DEFAULT);
constexpr std::size_t SmallestMember = 18;
constexpr std::size_t SizeFieldBytes = 4;
constexpr std::size_t BestDeflateRatio = 1032;
// Magic, DEFLATE, no flags, no time, no extra flags, an unknown system.
constexpr std::array<char, 10> MemberHeader = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, '\xff'};
// What a block may grow by beyond its input: stored blocks' headers and a Huffman table.
constexpr std::size_t SlackBytes = 1024;
constexpr std::size_t TrailerBytes = 8;    // The CRC-32 and the length.
constexpr std::size_t FrameRoomBytes = 8;  // For a length that a transport puts in front of the member.

template <class T>
T* Required(T* allocated) {
    if (!allocated) {
        throw std::bad_alloc();
    }
    return allocated;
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

int LevelFor(std::string_view text, bool afterAStart) {
    if (text.size() >= LongTextBytes) return LongTextLevel;
    return afterAStart || text.size() < FixedCodeTextBytes ? RestLevel : ShortTextLevel;
}

uint8_t* Bytes(std::string_view text) {
    // The compressor only reads its input, though its interface does not say so.
    return reinterpret_cast<uint8_t*>(const_cast<char*>(text.data()));
}

void AppendLittleEndian(std::string& out, uint32_t number) {
    for (int byte = 0; byte < 4; ++byte) out.push_back(static_cast<char>(number >> (8 * byte)));
}

// A raw DEFLATE stream: one a thread, used again for every text that the thread compresses.
class Deflater {
public:
    // The stream (82 KB, most of it its window) and the level's buffer are left uninitialised, as the compressor's
    // own initialisation expects, so that a thread holds only the pages that its texts touch.
    Deflater()
        : _stream(new isal_zstream),
          _levelBuffer(new uint8_t[LevelBufferBytes]),
          _scratch(std::make_unique_for_overwrite<uint8_t[]>(ScratchBytes)) {}

    // Appends `text` as raw DEFLATE blocks: the last one final, or else followed by a sync flush, which ends them on a
    // byte boundary so that other blocks may follow. A processed dictionary makes the blocks go on from its text.
    void Deflate(std::string& out, std::string_view text, bool final, int level, isal_dict* dictionary = nullptr) {
        if (text.size() > std::numeric_limits<uint32_t>::max()) throw GzipError("the text is too long to compress");
        Reset(level);
        if (dictionary && isal_deflate_reset_dict(_stream.get(), dictionary) != COMP_OK) {
            throw GzipError("the compressor refused its dictionary");
        }
        // Level 0 alone takes a code from outside; at the others it is built from the text's counts.
        if (level == 0 && isal_deflate_set_hufftables(_stream.get(), nullptr, IGZIP_HUFFTABLE_STATIC) != COMP_OK) {
            throw GzipError("the compressor refused its Huffman code");
        }
        _stream->end_of_stream = final;
        _stream->flush = final ? NO_FLUSH : SYNC_FLUSH;
        _stream->next_in = Bytes(text);
        _stream->avail_in = static_cast<uint32_t>(text.size());
        const std::size_t begin = out.size();
        std::size_t room = RoomFor(text);
        while (true) {
            // A short text's blocks are written aside and appended, rather than into room that is first zeroed.
            const bool aside = room <= ScratchBytes;
            const std::size_t used = out.size();
            if (!aside) out.resize(used + room);
            uint8_t* into = aside ? _scratch.get() : reinterpret_cast<uint8_t*>(out.data() + used);
            _stream->next_out = into;
            _stream->avail_out = static_cast<uint32_t>(room);
            if (isal_deflate(_stream.get()) != COMP_OK) throw GzipError("the compressor failed");
            const std::size_t written = room - _stream->avail_out;
            if (aside) {
                out.append(reinterpret_cast<const char*>(into), written);
            } else {
                out.resize(used + written);
            }
            const bool done = _stream->avail_in == 0 &&
                              (final ? _stream->internal_state.state == ZSTATE_END : _stream->avail_out > 0);
            if (done) break;
            room = std::max<std::size_t>(room, out.size() - begin);
        }
    }

    // What the blocks of a text are first given, which nearly always holds them.
    static std::size_t RoomFor(std::string_view text) { return text.size() + text.size() / 16 + SlackBytes; }

    void ProcessDictionary(isal_dict& dictionary, std::string_view text, int level) {
        Reset(level);
        if (isal_deflate_process_dict(_stream.get(), &dictionary, Bytes(text), static_cast<uint32_t>(text.size())) !=
            COMP_OK) {
            throw GzipError("the compressor refused its dictionary");
        }
    }

private:
    void Reset(int level) {
        isal_deflate_init(_stream.get());
        _stream->level = level;
        _stream->level_buf = _levelBuffer.get();
        _stream->level_buf_size = static_cast<uint32_t>(LevelBufferBytes);
        _stream->gzip_flag = IGZIP_DEFLATE;
    }

    // Room for the blocks of a room's state and of most records.
    static constexpr std::size_t ScratchBytes = 16 << 10;

    std::unique_ptr<isal_zstream> _stream;
    std::unique_ptr<uint8_t[]> _levelBuffer;
    std::unique_ptr<uint8_t[]> _scratch;
};

}  // namespace

// A start compressed once, for every member that begins with it. Never changed once it is shared.
struct GzipStart::Compressed {
    std::string Text;
    std::string Blocks;  // Not final, ending on a byte boundary.
    uint32_t Crc = 0;
};

namespace {

using CompressedStart = GzipStart::Compressed;

// The starts that the threads compressed lately, shared by all of them: a room's record comes back unchanged for
// several broadcasts, whose first viewers are served by whichever threads bring the moves. A start lands in the slot of
// its CRC-32 and pushes out what was there, so that the memory held stays bounded.
class SharedStarts {
public:
    std::shared_ptr<const CompressedStart> Find(std::string_view text, std::size_t hash) const {
        std::shared_ptr<const CompressedStart> found;
        {
            std::lock_guard lock(_locks[hash % Stripes]);
            found = _slots[hash % Slots];
        }
        return found && found->Text == text ? found : nullptr;
    }

    void Keep(std::shared_ptr<const CompressedStart> start, std::size_t hash) {
        std::shared_ptr<const CompressedStart> pushedOut;  // Freed outside the lock.
        std::lock_guard lock(_locks[hash % Stripes]);
        pushedOut = std::exchange(_slots[hash % Slots], std::move(start));
    }

private:
    // Room for a few hundred rooms' records of several KB each; a stripe's lock guards the slots of its remainder.
    static constexpr std::size_t Slots = 1024;
    static constexpr std::size_t Stripes = 64;
    std::array<std::shared_ptr<const CompressedStart>, Slots> _slots;
    mutable std::array<std::mutex, Stripes> _locks;
};

SharedStarts& Starts() {
    static SharedStarts starts;
    return starts;
}

// The start that a thread used last, with its text as a dictionary for a rest of each level, made when a rest first
// needs it.
struct Start {
    std::shared_ptr<const CompressedStart> Compressed;
    std::array<std::unique_ptr<isal_dict>, Levels> Dictionaries;
    std::array<bool, Levels> HasDictionary{};
};

struct ThreadCompressor {
    Deflater Stream;
    Start LastStart;
    // The member that the thread made last of a start and a rest, handed out again while the same rest follows the same
    // start: two viewers who see alike get the same bytes, compressed once.
    std::string LastRest;
    std::string LastMember;

    Start& StartFor(std::string_view text, std::shared_ptr<const CompressedStart>* kept) {
        if (LastStart.Compressed && LastStart.Compressed->Text == text) {
            if (kept && *kept != LastStart.Compressed) *kept = LastStart.Compressed;
            return LastStart;
        }
        LastStart.HasDictionary = {};
        if (kept && *kept && (*kept)->Text == text) {
            LastStart.Compressed = *kept;
            return LastStart;
        }
        // The start's CRC-32, which its member needs anyway, is also its slot: a processor's instruction reads a
        // room's kilobyte several times faster than a general hash of its bytes.
        const uint32_t crc = crc32_gzip_refl(0, Bytes(text), text.size());
        // A start that its caller keeps is not shared, so that it lives only as long as he keeps it.
        LastStart.Compressed = kept ? nullptr : Starts().Find(text, crc);
        if (!LastStart.Compressed) {
            auto compressed = std::make_shared<CompressedStart>();
            compressed->Text.assign(text);
            Stream.Deflate(compressed->Blocks, text, /*final=*/false, StartLevel);
            compressed->Blocks.shrink_to_fit();  // It was given room for the text; the slots keep only what it is.
            compressed->Crc = crc;
            if (!kept) Starts().Keep(compressed, crc);
            LastStart.Compressed = std::move(compressed);
        }
        if (kept) *kept = LastStart.Compressed;
        return LastStart;
    }

    isal_dict* DictionaryFor(Start& start, int level) {
        std::unique_ptr<isal_dict>& dictionary = start.Dictionaries[level];
        if (!start.HasDictionary[level]) {
            if (!dictionary) {
                // Its table and history (98 KB, room for the largest level's) are left uninitialised: processing
                // writes what its level reads. It reads the level first, and refuses a dictionary of none.
                dictionary.reset(new isal_dict);
                dictionary->params = dictionary->level = dictionary->hist_size = dictionary->hash_size = 0;
            }
            Stream.ProcessDictionary(*dictionary, start.Compressed->Text, level);
            start.HasDictionary[level] = true;
        }
        return dictionary.get();
    }
};

ThreadCompressor& ThisThreadsCompressor() {
    thread_local ThreadCompressor compressor;
    return compressor;
}

}  // namespace

std::string GzipCompress(std::string_view bytes) {
    return GzipCompress({}, bytes);
}

GzipStart::GzipStart() = default;
GzipStart::~GzipStart() = default;

std::string GzipCompress(std::string_view start, std::string_view rest, GzipStart* kept) {
    ThreadCompressor& compressor = ThisThreadsCompressor();
    const bool again = !start.empty() && rest == compressor.LastRest && compressor.LastStart.Compressed &&
                       compressor.LastStart.Compressed->Text == start;
    if (again) {
        if (kept && kept->_last != compressor.LastStart.Compressed) kept->_last = compressor.LastStart.Compressed;
        return compressor.LastMember;
    }
    std::string member;
    uint32_t crc = 0;
    const int level = LevelFor(rest, !start.empty());
    isal_dict* dictionary = nullptr;
    const Start* shared = start.empty() ? nullptr : &compressor.StartFor(start, kept ? &kept->_last : nullptr);
    // One buffer for the whole member, with room to spare in front of it for a frame's length.
    member.reserve(MemberHeader.size() + (shared ? shared->Compressed->Blocks.size() : 0) + Deflater::RoomFor(rest) +
                   TrailerBytes + FrameRoomBytes);
    member.assign(MemberHeader.begin(), MemberHeader.end());
    if (shared) {
        compressor.LastRest.clear();
        member.append(shared->Compressed->Blocks);
        crc = shared->Compressed->Crc;
        dictionary = compressor.DictionaryFor(compressor.LastStart, level);
    }
    compressor.Stream.Deflate(member, rest, /*final=*/true, level, dictionary);
    AppendLittleEndian(member, crc32_gzip_refl(crc, Bytes(rest), rest.size()));
    AppendLittleEndian(member, static_cast<uint32_t>(start.size() + rest.size()));
    if (!start.empty() && rest.size() < LongTextBytes) {
        compressor.LastRest.assign(rest);
        compressor.LastMember = member;
    }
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
