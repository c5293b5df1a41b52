#include "client/lobby/room/room_rules.h"

#include <algorithm>

#include "games/games_to_come.h"
#include "protocol/game_descriptor.h"

namespace pelmix {

bool CanStartGame(const GameDescriptor* game, std::string_view roomType, int capacity,
                  const std::vector<TakenSeat>& seats) {
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady)) return false;
    const GameDescriptor* described = ListedOrToCome(game, roomType);
    const StartButtonRule rule = described ? described->StartButton : nullptr;
    if (!rule) return false;
    std::vector<int> taken;
    for (const TakenSeat& seat : seats) taken.push_back(seat.Index);
    return rule({.Capacity = capacity, .Seats = taken});
}

bool HasRobots(const GameDescriptor* game, std::string_view roomType) {
    const GameDescriptor* described = ListedOrToCome(game, roomType);
    return described && described->ModeratorAddsRobots;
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
    const GameDescriptor* described = ListedOrToCome(game, roomType);
    if (described && described->Special && seat < described->Special->Count) return {described->Special->Label, true};
    return {"بشین"};
}

}  // namespace pelmix
