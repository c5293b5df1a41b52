#include "platform/gzip/gzip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace pelmix {
namespace {

TEST(Gzip, ReadsWhatItWritesAndWhatOthersWrite) {
    for (const std::string& bytes : {std::string(), std::string("سلام"), std::string(5'000'000, 'x')}) {
        EXPECT_TRUE(GzipDecompress(GzipCompress(bytes)) == bytes);
    }
    using namespace std::string_view_literals;
    EXPECT_EQ(GzipDecompress("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb\xc8\x04\0\xac\x2a\x93\xd8\x02\0\0\0"sv), "hi");
}

TEST(Gzip, RefusesDamageAndAnythingAboveTheLimit) {
    const std::string member = GzipCompress(std::string(1000, 'x'));
    const auto changed = [&](size_t fromEnd, char value) {
        std::string copy = member;
        copy[copy.size() - fromEnd] = value;
        return copy;
    };
    EXPECT_EQ(GzipDecompress(member, 1000).size(), 1000);
    EXPECT_THROW(GzipDecompress(member, 999), GzipError);
    EXPECT_THROW(GzipDecompress(changed(3, 0), 999), GzipError);  // Claims to be small.
    EXPECT_THROW(GzipDecompress(changed(8, 0)), GzipError);       // The checksum.
    EXPECT_THROW(GzipDecompress(member.substr(0, member.size() - 1)), GzipError);
    EXPECT_THROW(GzipDecompress("no"), GzipError);
}

// Text that repeats itself, as records do, without being trivial to compress.
std::string Records(int count, std::string_view name) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "{\"Name\":\"" + std::string(name) + std::to_string(i * 7919 % 1000) +
                "\",\"Seat\":" + std::to_string(i) + "},";
    }
    return text;
}

// Bytes without repeats: DEFLATE's fixed code, which short rests are written in, makes them longer than they are.
std::string Noise(std::size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 2463534242;
    for (char& byte : bytes) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        byte = static_cast<char>(state);
    }
    return bytes;
}

std::string Gunzip(const std::string& member) {
    const auto path = std::filesystem::temp_directory_path() / ("gzip_test_" + std::to_string(::getpid()) + ".gz");
    std::ofstream(path, std::ios::binary) << member;
    std::string text;
    if (FILE* pipe = ::popen(("gzip -dc " + path.string()).c_str(), "r")) {
        char buffer[4096];
        while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, read);
        EXPECT_EQ(::pclose(pipe), 0);
    }
    std::filesystem::remove(path);
    return text;
}

// Every reader must take a member that goes on from a shared start as one member: ours, and a plain gunzip.
TEST(Gzip, MembersThatShareAStartAreWholeMembers) {
    const std::string room = Records(100, "room");
    const std::string huge = Records(4000, "big");  // Longer than DEFLATE's window.
    struct Case {
        std::string Start, Rest;
    };
    const Case cases[] = {
        {room, Records(20, "room")},  // The rest refers back into the start.
        {room, Records(20, "game")},
        {room, Records(20, "game")},                        // A viewer who sees the same, given the same member.
        {Records(100, "other room"), Records(20, "game")},  // The same rest after another start.
        {room, ""},
        {room, room},  // The same start once more, now as another rest.
        {"", "no start"},
        {"", Records(4, "move")},   // A short text alone, in the fixed code: a player's move.
        {"", Noise(255)},           // The same, longer compressed than it is.
        {"", Records(10, "move")},  // Just long enough for a code of its own.
        {huge, Records(30, "big")},
        {room, Records(600, "long view")},  // Compressed at another level than a short one, from the same start.
        {room, "the first start again, after another"},
        {room, Noise(8000)},  // Short, and longer compressed than it is.
    };
    for (const auto& [start, rest] : cases) {
        const std::string member = GzipCompress(start, rest);
        EXPECT_TRUE(GzipDecompress(member) == start + rest) << start.size() << " + " << rest.size();
        EXPECT_TRUE(Gunzip(member) == start + rest) << start.size() << " + " << rest.size();
    }
}

// Threads share the starts that they compress, so each must still get its own start back, whoever compressed it first,
// while others take turns with other starts in the same slots.
TEST(Gzip, ThreadsThatTakeTurnsWithStartsEachGetTheirOwn) {
    std::vector<std::string> starts;
    for (int room = 0; room < 3000; ++room) starts.push_back(Records(40, "room" + std::to_string(room)));
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&, thread] {
            for (int i = 0; i < 600; ++i) {
                const std::string& start = starts[(i * 7 + thread) % starts.size() / (1 + i % 2)];
                const std::string rest = "seat " + std::to_string(thread);
                try {
                    wrong += GzipDecompress(GzipCompress(start, rest)) != start + rest;
                } catch (const GzipError&) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

// A room keeps its own start, and may change it or be served by another thread between its members, while the threads
// compress more other starts than their shared slots hold.
TEST(Gzip, AStartThatItsCallerKeepsIsAlwaysTheOneItBrings) {
    const std::string starts[] = {Records(40, "room"), Records(40, "room changed"), Records(40, "room")};
    std::vector<std::string> others;
    for (int room = 0; room < 3000; ++room) others.push_back(Records(20, "other" + std::to_string(room)));
    GzipStart kept;
    int wrong = 0;
    const auto member = [&](const std::string& start, const std::string& rest, GzipStart* keeps) {
        try {
            wrong += GzipDecompress(GzipCompress(start, rest, keeps)) != start + rest;
        } catch (const GzipError&) {
            ++wrong;
        }
    };
    for (int round = 0; round < 6; ++round) {
        const std::string& start = starts[round / 2];
        std::thread([&] {
            for (const char* seat : {"north", "east", "north"}) member(start, seat, &kept);
            for (const std::string& other : others) member(other, "seat", nullptr);
        }).join();
        member(start, "south", &kept);
        member(others[round], "south", nullptr);
        member(start, "west", &kept);
    }
    EXPECT_EQ(wrong, 0);
}

// A thread's compressor leaves its buffers uninitialised, so what the memory held before must not matter.
TEST(Gzip, AThreadsCompressorWorksInMemoryThatHeldOtherData) {
    const std::string start = Records(100, "room"), rest = Records(20, "game");
    std::string member;
    std::thread([&] {
        // Blocks of the sizes of the compressor's parts, filled and freed, which the allocator hands out again.
        for (const std::size_t bytes : {82'384, 98'320}) {
            std::vector<char*> blocks;
            for (int i = 0; i < 4; ++i) blocks.push_back(static_cast<char*>(std::malloc(bytes)));
            for (char* block : blocks) {
                std::memset(block, 0xff, bytes);
                std::free(block);
            }
        }
        member = GzipCompress(start, rest);
    }).join();
    EXPECT_EQ(GzipDecompress(member), start + rest);
}

TEST(Gzip, ASharedStartCostsLittleInSize) {
    const std::string room = Records(150, "room");
    const std::string view = Records(30, "hand");
    const size_t whole = GzipCompress(room + view).size();
    EXPECT_LT(GzipCompress(room, view).size(), whole * 11 / 10);
    EXPECT_LT(GzipCompress(room, view).size(), whole * 11 / 10);  // Now from the kept start.
}

}  // namespace
}  // namespace pelmix
