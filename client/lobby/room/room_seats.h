// The waiting room's seats and its list of unseated users, with their speaking marks and stickers.
#pragma once

#include <map>

#include "client/lobby/room/room_rules.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"
#include "protocol/room_records.h"

namespace pelmix {

struct Net_Speack;
class GameDescriptors;

/// A seat, or a row of the user list.
struct ItemForGamerInRoom {
    std::string Key;
    SeatLabel Label;
    MiniProfile Profile;  ///< Its id is empty for a free seat.
    bool Ok = false;      ///< Ready.
    bool Silent = false;
    bool Speacker = false;
    bool IsModerator = false;
    bool IsStaff = false;
    std::string Sticker;  ///< The address of its picture.
    int Side = 0;         ///< The side that a seated player plays for, 1 or 2; 0 where the game has none yet.
};

class RoomSeats {
public:
    /// `room` is the waiting room's cache; Refresh() shows it anew. `games` are those whose rooms it shows, the games
    /// still to come among them.
    RoomSeats(const RoomRecord& room, const GameDescriptors& games, Clock& clock, Executor& executor);

    void Refresh();
    void EmojiManager(const Net_Speack& speack);

    KeyedListModel& Seats() { return _seats; }
    KeyedListModel& Users() { return _users; }

private:
    /// What a seated user shows besides what the room says of him.
    struct Marks {
        Marks(Clock& clock, Executor& executor) : StickerTimer(clock, executor) {}
        bool Speaking = false;
        std::string Sticker;
        Timer StickerTimer;
    };

    void Fill(ItemForGamerInRoom& item, const SessionUser& user) const;
    /// The shooter's sides: its match puts the first half of the seated players, in seat order, on one side.
    static void MarkSides(std::vector<ItemForGamerInRoom>& seats);
    void ShowSticker(Marks& marks, std::string picture);

    const RoomRecord& _room;
    const GameDescriptors& _games;
    Clock& _clock;
    Executor& _executor;
    std::map<std::string, Marks> _marks;
    ListModel<ItemForGamerInRoom> _seats;
    ListModel<ItemForGamerInRoom> _users;
};

}  // namespace pelmix
