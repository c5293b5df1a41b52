// Measures what DivOruzi battles cost the server: games of two and of six players, and a hundred games at once, each
// with its players sending a card every few seconds, on the real room layer. Every record sent is written as the
// wire's JSON once, as the server does; compression and the network are left out. Prints the CPU time spent for each
// second of battle.
#include <sys/resource.h>

#include <cstdio>
#include <utility>

#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/server.h"
#include "platform/json/json.h"
#include "testing/games/room_bed.h"

namespace pelmix::divoruzi {
namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Result {
    double CpuPerSecond = 0;
    std::size_t Records = 0;
    std::size_t Bytes = 0;
    std::size_t Units = 0;
};

Result Measure(int games, int players, int seconds) {
    RoomBed bed({ServerEntry()});
    std::size_t records = 0, bytes = 0;
    // A record is encoded once for all of its receivers, who are shown it one after another.
    const void* last = nullptr;
    bed.Hub.OnSend = [&](const std::string&, const AnyRecord& record) {
        ++records;
        if (std::exchange(last, record.Address()) != record.Address()) bytes += WriteJson(record, Dialect::App).size();
    };
    std::vector<std::vector<std::string>> seats(games);
    for (int game = 0; game < games; ++game) {
        const std::string room = "room" + std::to_string(game);
        for (int seat = 0; seat < players; ++seat)
            seats[game].push_back("g" + std::to_string(game) + "p" + std::to_string(seat));
        const auto act = [&](const std::string& userId, RoomActionType action, int seat = 0) {
            bed.Send(userId,
                     Net_UpdateRoom{
                         .ActionType = action, .Profile = {.UserId = userId}, .roomid = room, .PlayerNumber = seat});
        };
        bed.MakeRoom(seats[game][0],
                     {.roomType = GameKey, .Roomid = room, .numdast = MostCastleHealth, .PlayerGameCapacity = players});
        for (int seat = 0; seat < players; ++seat) {
            bed.Join(seats[game][seat], room);
            act(seats[game][seat], RoomActionType::SetSeat, seat);
            act(seats[game][seat], RoomActionType::SetReady);
        }
        act(seats[game][0], RoomActionType::StartGame);
    }
    const auto ask = [&](int game, int seat, DivOruziClientSendedData info) {
        info.UserID = seats[game][seat];
        info.RoomID = "room" + std::to_string(game);
        bed.Send(seats[game][seat], Net_VurOvurData{info});
    };
    for (int game = 0; game < games; ++game) {
        for (int seat = 0; seat < players; ++seat) ask(game, seat, {.Type = ClientDataType::SetCards, .Reday = true});
    }
    // A minute of gold first, so that the field fills.
    bed.Loop.Advance(20s);
    const CharacterType kinds[] = {CharacterType::SwordMan, CharacterType::Skeleton, CharacterType::Archer,
                                   CharacterType::Barbar};
    const double start = CpuSeconds();
    records = bytes = 0;
    for (int second = 0; second < seconds; ++second) {
        for (int game = 0; game < games; ++game) {
            for (int seat = 0; seat < players; ++seat) {
                if ((second + seat) % 4 != 0) continue;
                ask(game, seat,
                    {.Type = ClientDataType::SpawnCharacter,
                     .SpawnedBand = (second / 4 + seat) % 3,
                     .SpawnedCharacterType = kinds[(second / 4 + seat) % 4]});
            }
        }
        bed.Loop.Advance(1s);
    }
    Result result{.CpuPerSecond = (CpuSeconds() - start) / seconds,
                  .Records = records / std::size_t(seconds),
                  .Bytes = bytes / std::size_t(seconds)};
    for (int game = 0; game < games; ++game) {
        if (ActiveRoomSession* room = bed.FindRoom("room" + std::to_string(game)); room && room->GameServer()) {
            result.Units += static_cast<DivOruziServer*>(room->GameServer())->Truth().Battle.Units.size();
        }
    }
    return result;
}

}  // namespace
}  // namespace pelmix::divoruzi

int main() {
    using pelmix::divoruzi::Measure;
    const struct {
        const char* What;
        int Games, Players;
    } runs[] = {{"one game of two", 1, 2},
                {"one game of six", 1, 6},
                {"100 games of two", 100, 2},
                {"100 games of six", 100, 6}};
    for (const auto& [what, games, players] : runs) {
        const auto result = Measure(games, players, 60);
        std::printf(
            "%-18s  CPU %.2f ms a second (%.3f%% of a core); %zu records delivered, %zu KB written a second; %zu units alive\n",
            what, result.CpuPerSecond * 1000, result.CpuPerSecond * 100, result.Records, result.Bytes / 1024,
            result.Units);
    }
}
