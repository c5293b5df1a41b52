// What every part of the system knows of one game: its name and picture, its seats and start, who may talk, watch and
// hear music, and its robots. Each game keeps its own in its folder, and the lists of games hand them out.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/game_form.h"
#include "protocol/room_records.h"

namespace pelmix {

// A waiting room as its start button sees it: the seats of its seated users, every one of them ready.
struct ReadySeats {
    int Capacity = 0;
    std::span<const int> Seats;

    int Ready() const { return static_cast<int>(Seats.size()); }
    bool ReadyBetween(int fewest, int most) const { return Ready() >= fewest && Ready() <= most; }
    bool EvenTeamsUpTo(int most) const { return Ready() % 2 == 0 && ReadyBetween(2, most); }
    bool IsFull() const { return Ready() == Capacity; }
    bool IsTaken(int seat) const;
    // Of the seats from this one on.
    int ReadyFrom(int seat) const;
    bool EveryTakenFrom(int seat) const;
};

// When the moderator of a room is offered the start button.
using StartButtonRule = bool (*)(const ReadySeats&);

// Seats at the front of a room that hold no player of the game, and what a free one says.
struct SpecialSeats {
    int Count = 0;
    std::string Label;
};

// The rooms full of robots that the server keeps open for a game, which a person may join.
struct RobotRoomRule {
    int Robots = 1;  // Seated at once; the room has one seat more.
    int NumDast = 7;
    int HighestNumDast = 0;  // When set, `numdast` is drawn from `NumDast` up to this.
    std::vector<int> IntList;
    std::vector<bool> BoolianList;
};

// After every game that states its place.
inline constexpr int LastChangeGamePlace = 1000;

struct GameDescriptor {
    std::string Key;     // A room's `roomType`.
    std::string Name;    // As players read it.
    std::string Colour;  // "#rrggbb"
    std::string Icon;    // A square picture with its own background, "qrc:/…".

    // ---- Seats and start
    int Seats = 2;          // Of a new room.
    int FewestPlayers = 2;  // A room may start with fewer ready players than seats, down to this.
    // The moderator presses start even when every seat is ready.
    bool StartedByHand = false;
    // When set, a started game needs an even number of ready players up to this.
    int EvenTeamsUpTo = 0;
    // Null for a game that the server starts by itself once every seat is ready.
    StartButtonRule StartButton = nullptr;
    // The match splits its seated players into two sides, the first half and the rest, which the waiting room shows
    // once they are even.
    bool SidesByHalves = false;
    // The moderator's or the overseers' seats, who run the game and play no part in it.
    std::optional<SpecialSeats> Special;

    // ---- Who may do what
    AccessLevel Voice = AccessLevel::PlayersOnly;
    // The game runs its players' voice itself, and the room's voice connection follows it.
    bool OwnVoice = false;
    // Pressing to talk in the game joins the room's voice room first; a table that joins it by itself clears this.
    bool TalkJoinsVoiceRoom = true;
    AccessLevel Text = AccessLevel::PlayersAndSpectators;
    bool Music = true;
    bool Spectators = true;
    // Its rooms carry a scenario of hidden roles: the room explains them, its row in the room list shows the scenario,
    // its saved games are counted for each side, and nobody's coming or going is announced at its table.
    bool HiddenRoles = false;
    // The room belongs to its moderator's clan.
    bool ClanGame = false;
    // An exit from the game counts towards the exit penalty.
    bool CountsExits = true;
    // The game runs on a game server of its own, whose address the room hands out.
    bool OwnGameServer = false;

    // ---- Lists
    // The server answers a request for the running games of this type.
    bool ListsLiveGames = false;
    // Its room list is served in full even when the server is busy.
    bool ServedWhenBusy = false;
    // Clients older than this are asked to update before they sit down.
    float LeastClientVersion = 0;
    // Its room list's rows, once refreshed, add `boolian` as "Yes" or "No" to their rounds and level.
    bool ListRowShowsBoolian = false;
    // Its place in the list of games that a waiting room can be changed to, counted from 0.
    int ChangeGamePlace = LastChangeGamePlace;
    // The name that list gives it, where that differs from its tile's.
    std::string ChangeGameName;

    // ---- Robots and failures
    std::optional<RobotRoomRule> RobotRooms;
    // The server keeps a quick-match queue, whose groups of `Seats` it fills with robots.
    bool QuickMatch = false;
    // Robots can play it, so a quick start may fill its seats with them.
    bool RobotPlayers = true;
    // The seats of a quick start from the game's tile; 0 offers none.
    int QuickStartSeats = 0;
    // Its moderator may seat robots in the waiting room.
    bool ModeratorAddsRobots = true;
    // A failed action is reported and the game goes on: a human moderator can steer it past the failed step.
    bool KeepsRoomOnFailure = false;

    // ---- Levels and apps
    // A player's level in it is his standing: a clan's card shows its members' levels in it, and an owner's
    // "setlevel" raises it.
    bool StandingLevel = false;
    // The game is also a store app of its own, whose `AppName` is the game's key, under this package id.
    std::string OwnAppPackage;

    // ---- Creation form and info line
    // What the game adds to the common creation panel.
    std::optional<RoomFormRow> Form;
    // The game brings a creation panel of its own instead.
    bool OwnForm = false;
    // Its form makes rooms; a game still to come may keep a form whose rooms are not offered yet.
    bool RoomsOffered = true;
    // Its settings as a room's list, waiting room and in-game bar show them.
    InfoLine Info;
    // Its own line, for settings that are a record of their own which no pattern reads; none gives `Info`'s.
    std::optional<std::string> (*InfoOf)(const Net_primaryRoom& room, std::string_view gameName) = nullptr;

    // ---- The tile's menu
    // It links to a tutorial.
    bool Tutorial = false;
    // A player may look back at his saved games of it.
    bool SavedGames = false;
    // It offers the list of its best players.
    bool BestPlayers = true;
    // Its place among the games that a newcomer is shown as his favourites at his first sign-in, 1 first; none for 0.
    // What is stored for him are the usual favourites all the same.
    int NewcomerPlace = 0;
    // Its place among the favourites that a user's stored record holds until he changes them, 1 first; none for 0.
    int StoredFavouritePlace = 0;
    // Its place among the games of which each robot's profile names one as his favourite, 1 first; none for 0.
    int RobotFavouritePlace = 0;

    // ---- Its own lobby
    // The public channels of the lobby chat of the game's own lobby: the chat server opens them and the lobby joins
    // them as it connects.
    std::vector<std::string> LobbyChannels;

    // A profile's `Sath` and `Medal` hold the game at this position (`GameTypes`).
    int Index() const;
};

// The games that a program knows. It never changes once made, so any thread may read it.
class GameDescriptors {
public:
    GameDescriptors() = default;
    explicit GameDescriptors(std::vector<GameDescriptor> games) : _games(std::move(games)) {}

    // Null for a key that no listed game has.
    const GameDescriptor* Find(std::string_view key) const;
    std::span<const GameDescriptor> All() const { return _games; }

private:
    std::vector<GameDescriptor> _games;
};

// Reads one number of a room's settings: a value outside [`lowest`, `highest`] gives `fallback`.
int SettingInRange(int value, int lowest, int highest, int fallback);
// The entry of a room's list of settings, or `fallback` when the list is too short.
template <class T>
T SettingAt(const std::vector<T>& list, std::size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

}  // namespace pelmix
