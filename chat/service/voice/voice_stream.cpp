/*
 * Converts voice messages between the chat's own byte layout and a list of Opus packets, and wraps
 * those packets as Ogg pages; no audio is decoded on the way. Reading checks the header and each
 * length as it goes, and writing lays out the same fields in the same order. For an Ogg file, two
 * header packets go through the writer class first, then the audio packets in order, while libogg
 * does the paging and the finished pages gather in one string.
 */
#include "chat/service/voice/voice_stream.h"

#include "chat/service/wire/little_endian.h"

#include <ogg/ogg.h>

#include <algorithm>

namespace pelmix::chat {
namespace {

constexpr std::size_t HeaderSize = 5;

// Ogg Opus counts time in samples at 48 kHz, whatever the coded rate.
constexpr int GranulesPerPacket = 48'000 * VoiceStream::FrameMs / 1000;
// The header's pre-skip: a player drops this many 48 kHz samples from the start, here 312 / 48 =
// 6.5 ms.
constexpr std::uint16_t EncoderDelayGranules = 312;

class OggWriter {
public:
    OggWriter() { ogg_stream_init(&_stream, SerialNumber); }
    ~OggWriter() { ogg_stream_clear(&_stream); }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    // A packet at position 0 is a header, and each header has a page to itself.
    void Add(std::string data, std::int64_t position, bool last) {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(data.data());
        packet.bytes = std::ssize(data);
        packet.e_o_s = last;
        packet.granulepos = position;
        // libogg copies the packet's bytes here, so `data` may go when the call returns.
        ogg_stream_packetin(&_stream, &packet);

        // A flush forces out even a nearly empty page, which keeps the headers apart and leaves
        // nothing in the stream after the last packet. Between those, pageout waits until a page
        // is worth sending.
        const auto nextPage = position == 0 || last ? ogg_stream_flush : ogg_stream_pageout;
        for (ogg_page page; nextPage(&_stream, &page) != 0;) {
            // The page only points into the stream's own memory, which later calls reuse, so both
            // parts are copied at once.
            _file.append(page.header, page.header + page.header_len);
            _file.append(page.body, page.body + page.body_len);
        }
    }

    const std::string& File() const { return _file; }

private:
    static constexpr int SerialNumber = 1;

    ogg_stream_state _stream{};
    std::string _file;
};

std::string IdentificationHeader(const VoiceStream& stream) {
    std::string header = "OpusHead";
    AppendLittleEndian<std::uint8_t>(header, 1);  // Version.
    AppendLittleEndian(header, static_cast<std::uint8_t>(stream.Channels));
    AppendLittleEndian(header, EncoderDelayGranules);
    AppendLittleEndian<std::int32_t>(header, stream.SampleRate);
    AppendLittleEndian<std::int16_t>(header, 0);  // Gain.
    AppendLittleEndian<std::uint8_t>(header, 0);  // Channel mapping: mono or stereo.
    return header;
}

std::string CommentHeader() {
    constexpr std::string_view Vendor = "Pelmix";
    std::string header = "OpusTags";
    AppendLittleEndian<std::uint32_t>(header, Vendor.size());
    header += Vendor;
    AppendLittleEndian<std::uint32_t>(header, 0);  // Number of comments.
    return header;
}

}  // namespace

std::optional<VoiceStream> VoiceStream::Read(std::string_view data) {
    if (data.size() < HeaderSize) return std::nullopt;
    VoiceStream stream{ReadLittleEndian<std::int32_t>(data), ReadLittleEndian<std::uint8_t>(data, 4), {}};
    if (std::ranges::count(SupportedRates, stream.SampleRate) == 0 || stream.Channels < 1 || stream.Channels > 2)
        return std::nullopt;

    for (data.remove_prefix(HeaderSize); data.size() >= sizeof(std::int16_t) && stream.Packets.size() < MaxPackets;) {
        const auto length = ReadLittleEndian<std::int16_t>(data);
        data.remove_prefix(sizeof(length));
        // The length is signed: the bytes FF FF give -1 and void the whole message, whereas a cut
        // tail below keeps the packets before it.
        if (length < 1 || length > MaxPacketBytes) return std::nullopt;
        if (length > std::ssize(data)) break;
        stream.Packets.emplace_back(data.substr(0, length));
        data.remove_prefix(length);
    }
    return stream;
}

// Nothing is checked here: `Read` takes the result back only with a supported rate, one or two
// channels and packets of 1 to `MaxPacketBytes` bytes.
std::string VoiceStream::Write() const {
    std::string data;
    AppendLittleEndian<std::int32_t>(data, SampleRate);
    AppendLittleEndian(data, static_cast<std::uint8_t>(Channels));
    for (const std::string& packet : Packets) {
        AppendLittleEndian(data, static_cast<std::int16_t>(packet.size()));
        data += packet;
    }
    return data;
}

std::string VoiceStream::ToOggFile() const {
    OggWriter ogg;
    ogg.Add(IdentificationHeader(*this), 0, false);
    ogg.Add(CommentHeader(), 0, Packets.empty());
    // A position counts the samples up to the packet's end: 960, 1920 and so on, with 48,000 after
    // 50 packets, one second. Starting at 0 would make `Add` treat the first audio packet as a
    // header.
    for (std::int64_t i = 0; i < std::ssize(Packets); ++i)
        ogg.Add(Packets[i], (i + 1) * GranulesPerPacket, i + 1 == std::ssize(Packets));
    return ogg.File();
}

}  // namespace pelmix::chat
