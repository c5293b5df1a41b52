// Times the envelope on a room update of about 3 KB, beside the slower compressor that it had before, alone on the same
// text. Encoding the same update again is what each further viewer of a broadcast costs.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <string>
#include <vector>

#include "games/cards/hokm/records.h"
#include "protocol/envelope.h"
#include "protocol/frame.h"
#include "protocol/registry.h"
#include "protocol/room_records.h"

namespace pelmix {
namespace {

AnyRecord RoomUpdate(const char* roomId = "730194862") {
    Net_RoomOrGameData update;
    RoomRecord& room = update.RoomData;
    room.IpAddress = "192.0.2.17";
    room.Port = 4001;
    room.StartGameDate = DateTime::FromUnixMilliseconds(1'750'000'000'123);
    room.room = {.roomName = "حکم دوستانه",
                 .ClanID = NoClanId,
                 .roomType = hokm::GameKey,
                 .Modir = "418273645",
                 .Roomid = roomId,
                 .numdast = 7,
                 .PlayerGameCapacity = 4};
    for (const char* name : {"سارا", "علی‌رضا", "Nima", "مهتاب"}) {
        const int seat = static_cast<int>(room.users.size());
        const MiniProfile profile{
            .Name = name, .UserId = std::to_string(418273645 + seat * 91'827'364), .Level = 130 * seat};
        room.users.push_back({.Profile = profile, .IsRoomCreator = seat == 0, .SeatIndex = seat, .IsReady = seat > 1});
    }
    return update;
}

void CompressorAlone(benchmark::State& state) {
    constexpr int DefaultLevel = 6;
    const std::string text = Comperesor::DecompressString(EncodePayload(RoomUpdate()));
    std::string out(text.size(), '\0');
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(DefaultLevel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            libdeflate_gzip_compress(compressor, text.data(), text.size(), out.data(), out.size()));
    }
    libdeflate_free_compressor(compressor);
    state.counters["jsonBytes"] = static_cast<double>(text.size());
}

void Encode(benchmark::State& state) {
    const AnyRecord update = RoomUpdate();
    for (auto _ : state) benchmark::DoNotOptimize(FramePayload(EncodePayload(update)));
}

// More rooms in turn than the compressed starts that the threads share, so that the room's part is written and
// compressed every time.
void EncodeForAFirstViewer(benchmark::State& state) {
    std::vector<AnyRecord> updates;
    for (int room = 0; room < 5000; ++room) updates.push_back(RoomUpdate(std::to_string(730194862 + room).c_str()));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FramePayload(EncodePayload(updates[next])));
        next = (next + 1) % updates.size();
    }
}

// Two rooms in turn: the room's part is written anew every time, but its compressed form is found among those shared.
void EncodeForAFirstViewerOfARecentRoom(benchmark::State& state) {
    const AnyRecord updates[] = {RoomUpdate(), RoomUpdate("730194863")};
    int next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FramePayload(EncodePayload(updates[next ^= 1])));
}

void Decode(benchmark::State& state) {
    RecordRegistry registry;
    RegisterProtocolRecords(registry);
    const EnvelopeReader reader(registry);
    const std::string frame = FramePayload(EncodePayload(RoomUpdate()));
    for (auto _ : state) benchmark::DoNotOptimize(reader.Decode(*ReadPayload(frame, FrameReader::Server)));
}

BENCHMARK(CompressorAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeForAFirstViewer)->Unit(benchmark::kMicrosecond);
BENCHMARK(EncodeForAFirstViewerOfARecentRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmix
