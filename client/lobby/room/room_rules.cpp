#include "client/lobby/room/room_rules.h"

#include <algorithm>

#include "protocol/game_descriptor.h"

namespace pelmix {
namespace {

/// In the games with observers these sit in seats 0 and 1.
constexpr int FirstPlayerSeat = 2;

struct StartRule {
    std::vector<std::string_view> RoomTypes;
    StartButtonRule Holds;
};

// The rules of games that no list holds yet. Each moves into its game's descriptor when the game comes.
const StartRule kStartRulesToCome[] = {
    {{"tank"}, [](const ReadySeats& s) { return s.EvenTeamsUpTo(6); }},
    {{"godfather", "zodyak"},
     [](const ReadySeats& s) { return s.Ready() >= std::max(7, s.Capacity - 2) && s.EveryTakenFrom(FirstPlayerSeat); }},
};

const std::vector<std::string_view> kGamesWithRobotsToCome = {"godfather", "zodyak"};

struct SpecialSeatsToCome {
    std::vector<std::string_view> RoomTypes;
    int Count;
    std::string_view Label;
};

const SpecialSeatsToCome kSpecialSeatsToCome[] = {
    {{"godfather", "zodyak"}, FirstPlayerSeat, "ناظر"},
};

bool IsAmong(std::string_view roomType, const std::vector<std::string_view>& roomTypes) {
    return std::ranges::find(roomTypes, roomType) != roomTypes.end();
}

StartButtonRule StartButtonOf(const GameDescriptor* game, std::string_view roomType) {
    if (game) return game->StartButton;
    for (const StartRule& rule : kStartRulesToCome) {
        if (IsAmong(roomType, rule.RoomTypes)) return rule.Holds;
    }
    return nullptr;
}

}  // namespace

bool CanStartGame(const GameDescriptor* game, std::string_view roomType, int capacity,
                  const std::vector<TakenSeat>& seats) {
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady)) return false;
    const StartButtonRule rule = StartButtonOf(game, roomType);
    if (!rule) return false;
    std::vector<int> taken;
    for (const TakenSeat& seat : seats) taken.push_back(seat.Index);
    return rule({.Capacity = capacity, .Seats = taken});
}

bool HasRobots(const GameDescriptor* game, std::string_view roomType) {
    return game ? game->ModeratorAddsRobots : IsAmong(roomType, kGamesWithRobotsToCome);
}

std::string WaitingFor(const GameDescriptor* game, std::string_view roomType, int capacity,
                       const std::vector<TakenSeat>& seats, const std::string& moderatorName) {
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady))
        return "منتظر آمادگی بقیهٔ بازیکن‌ها…";
    const auto taken = [&](int seat) { return std::ranges::find(seats, seat, &TakenSeat::Index) != seats.end(); };
    for (int seat = 0; seat < capacity; ++seat) {
        const SeatLabel label = FreeSeatLabel(game, roomType, seat);
        if (!label.IsSpecial || taken(seat)) continue;
        std::vector<TakenSeat> filled = seats;
        filled.push_back({seat, true});
        if (CanStartGame(game, roomType, capacity, filled) && !CanStartGame(game, roomType, capacity, seats))
            return "بازی وقتی شروع می‌شود که کسی روی صندلی «" +
                   std::string(label.Text) + "» بنشیند";
    }
    if (CanStartGame(game, roomType, capacity, seats) && !moderatorName.empty())
        return "منتظر شروع بازی به دست مدیر اتاق، " + moderatorName + "…";
    return "منتظر بقیهٔ بازیکن‌ها…";
}

SeatLabel FreeSeatLabel(const GameDescriptor* game, std::string_view roomType, int seat) {
    if (game) {
        if (game->Special && seat < game->Special->Count) return {game->Special->Label, true};
        return {"بشین"};
    }
    for (const SpecialSeatsToCome& special : kSpecialSeatsToCome) {
        if (seat < special.Count && IsAmong(roomType, special.RoomTypes)) return {special.Label, true};
    }
    return {"بشین"};
}

}  // namespace pelmix
