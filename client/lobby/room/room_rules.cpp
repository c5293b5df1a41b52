#include "client/lobby/room/room_rules.h"

#include <algorithm>

namespace pelmix {
namespace {

/// In the games with observers these sit in seats 0 and 1.
constexpr int FirstPlayerSeat = 2;

/// A room in which every seated user is ready.
struct Seating {
    int Capacity;
    const std::vector<TakenSeat>& Seats;

    int Ready() const { return static_cast<int>(Seats.size()); }
    bool ReadyBetween(int fewest, int most) const { return Ready() >= fewest && Ready() <= most; }
    bool EvenTeamsUpTo(int most) const { return Ready() % 2 == 0 && ReadyBetween(2, most); }
    bool IsFull() const { return Ready() == Capacity; }
    bool IsTaken(int seat) const { return std::ranges::find(Seats, seat, &TakenSeat::Index) != Seats.end(); }

    auto Players() const {
        return std::ranges::count_if(Seats, [](const TakenSeat& seat) { return seat.Index >= FirstPlayerSeat; });
    }

    bool EveryPlayerSeatTaken() const {
        for (int seat = FirstPlayerSeat; seat < Capacity; ++seat) {
            if (!IsTaken(seat)) return false;
        }
        return true;
    }
};

struct StartRule {
    std::vector<std::string_view> RoomTypes;
    bool (*Holds)(const Seating&);
};

const StartRule kStartRules[] = {
    {{"vurovur", "tank"}, [](const Seating& s) { return s.EvenTeamsUpTo(6); }},
    {{"zorv"}, [](const Seating& s) { return s.EvenTeamsUpTo(10); }},
    {{"mafia", "godfather", "zodyak"},
     [](const Seating& s) { return s.Ready() >= std::max(7, s.Capacity - 2) && s.EveryPlayerSeatTaken(); }},
    {{"rorezared"}, [](const Seating& s) { return !s.IsFull() && s.Ready() > 4 && s.IsTaken(0); }},
    {{"shadowcouncil"}, [](const Seating& s) { return s.Players() >= 5 && s.Players() <= 10; }},
    {{"airsoccer"}, [](const Seating& s) { return !s.IsFull() && s.EvenTeamsUpTo(4); }},
    {{"carom"}, [](const Seating& s) { return s.EvenTeamsUpTo(4); }},
    {{"coup"}, [](const Seating& s) { return !s.IsFull() && s.ReadyBetween(2, 8); }},
    {{"arrowfell"}, [](const Seating& s) { return s.Ready() >= 2 && s.IsTaken(0); }},
    {{"ludu", "quiz", "uno", "monopoly", "debarna"}, [](const Seating& s) { return s.Ready() >= 2; }},
};

const std::vector<std::string_view> kGamesWithRobots = {
    "ludu",       "photo",  "atallo",    "pasur4barg", "uno",       "fekr",     "checkers",
    "backgammon", "dot",    "debarna",   "domino",     "shelem",    "carom",    "quiz",
    "airsoccer",  "hokm2n", "mafia",     "rorezared",  "godfather", "zodyak",   "hearts",
    "hokm",       "chess",  "arrowfell", "billiard",   "coup",      "monopoly", "shadowcouncil"};

struct SpecialSeats {
    std::vector<std::string_view> RoomTypes;
    int Count;
    std::string_view Label;
};

const SpecialSeats kSpecialSeats[] = {
    {{"mafia", "godfather", "zodyak", "shadowcouncil"}, FirstPlayerSeat, "ناظر"},
    {{"rorezared"}, 1, "پدرخوانده"},
    {{"arrowfell"}, 1, "مدیر"},
};

bool IsAmong(std::string_view roomType, const std::vector<std::string_view>& roomTypes) {
    return std::ranges::find(roomTypes, roomType) != roomTypes.end();
}

}  // namespace

bool CanStartGame(std::string_view roomType, int capacity, const std::vector<TakenSeat>& seats) {
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady)) return false;
    return std::ranges::any_of(kStartRules, [&](const StartRule& rule) {
        return IsAmong(roomType, rule.RoomTypes) && rule.Holds({capacity, seats});
    });
}

bool HasRobots(std::string_view roomType) {
    return IsAmong(roomType, kGamesWithRobots);
}

SeatLabel FreeSeatLabel(std::string_view roomType, int seat) {
    for (const SpecialSeats& special : kSpecialSeats) {
        if (seat < special.Count && IsAmong(roomType, special.RoomTypes)) return {special.Label, true};
    }
    return {"بشین"};
}

}  // namespace pelmix
