// What travels between the photo-pairs server and its tables.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::photo {

inline constexpr char GameKey[] = "photo";
// Its place in a profile's levels and medals.
inline constexpr int GameIndex = 2;
inline constexpr int NoCard = 1000;  // A pick's `index` that names no card.

// One card. `Name` is the picture, "1 (1)" to "1 (15)", and is empty in a view while the card lies face down.
struct PhotoHide {
    Text Name;
    int Show = 0;  // 1 face up (turned this turn, or matched), 0 face down.
    int index = 0;
};
PELMIX_RECORD(PhotoHide, "PhotoHide", Name, Show, index);

// One card turned by the turn holder. The server takes the picture from its own table at `index`; the names only
// say which of the turn's two picks this is: a first pick has `Select2` empty, a second has both set.
struct Net_PlayPhotoGame {
    Text RoomId;
    int index = NoCard;
    Text Select1 = Text("");
    Text Select2 = Text("");
    Text Player;
};
PELMIX_RECORD(Net_PlayPhotoGame, "Net_PlayPhotoGame", RoomId, index, Select1, Select2, Player);

// The whole game. `GamerList` holds the two players, the first first; `Nobat` the turn; the clocks are seconds left.
struct Net_PhotoGame {
    Text barande = Text("");  // The winner, once the game is over.
    float TimerP1 = 0;
    float TimerP2 = 0;
    Text Nobat;
    int Marhale = 0;
    Text RoomId;
    Text Select1 = Text("");  // The pictures of this turn's first and second card.
    Text Select2 = Text("");
    bool Chat = false;
    bool Voice = false;
    int Numdast = 0;  // Cards on the table, 20 or 30.
    int NumPlayer1 = 0;
    int NumPlayer2 = 0;
    std::vector<std::string> GamerList;
    std::vector<PhotoHide> PhotoHide;                 // The table, in position order.
    std::vector<photo::PhotoHide> PhotoHideForRobot;  // Every card seen face up, in the order first seen.
    std::vector<std::string> laqv;
};
PELMIX_RECORD(Net_PhotoGame, "Net_PhotoGame", barande, TimerP1, TimerP2, Nobat, Marhale, RoomId, Select1, Select2, Chat,
              Voice, Numdast, NumPlayer1, NumPlayer2, GamerList, PhotoHide, PhotoHideForRobot, laqv);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::photo
