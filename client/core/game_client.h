// What a game gives the client: its tile, the records that it reads and its table.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "protocol/game_descriptor.h"

namespace pelmix {

class ClientCode;
class RecordRegistry;
class Screen;
struct Net_RoomOrGameData;

/// How a game is named and pictured wherever it is mentioned.
struct GameBank {
    std::string Type;  ///< The room type key.
    std::string Name;
    std::string Icon;     ///< The address of a square picture with its own background, such as "qrc:/…/icon.svg".
    std::string Color;    ///< The tile's tint, "#rrggbb".
    std::string Summary;  ///< A few words under the name.
    std::string HelpLink;
    std::string Rules;        ///< Shown as the tutorial when there is no HelpLink.
    bool QuickMatch = false;  ///< The server keeps a queue for this game.
    int index = 0;            ///< Filled in from Type.
};

/// A game's client manager. One is made with the client and serves every game of its kind: the room's type picks it,
/// and it draws what of the game data it knows.
class IGameTable {
public:
    virtual ~IGameTable() = default;

    /// The client makes it a page of the type Game and shows it before it hands over the first record.
    virtual Screen& Panel() = 0;
    virtual void OnGameDataReceived(const Net_RoomOrGameData& record) = 0;
    /// A game that asks "leave?" in its own way does so here and returns true.
    virtual bool ShowExitGamePanel() { return false; }
    /// The end of a game is about to take the player back to the room. A table that the player holds open (a review
    /// of the game that he opened himself) keeps `back`, runs it once he lets go, and returns true.
    virtual bool DeferReturn(std::function<void()> /*back*/) { return false; }
};

/// How a table shows that its viewer may move: its name on screen, and its properties, one of which is true (or not
/// zero) once he may. Set for a game that a newcomer can play alone with robots; tests that play it by clicks read it.
struct TableTurn {
    std::string Table;
    std::vector<std::string> Properties;
};

/// A game's row in the client. A game still to come has only its descriptor and no table: it has no tile, and the
/// lobby shows its rooms, forms and seats by the descriptor.
struct GameClientEntry {
    /// What every part of the system knows of the game. When it has a key, the tile's type, name, icon, colour and
    /// quick match come from it.
    GameDescriptor Game;
    GameBank Bank;
    std::function<void(RecordRegistry&)> RegisterRecords;
    std::function<std::unique_ptr<IGameTable>(ClientCode&)> MakeTable;
    /// Only for a game whose table keeps a creation panel of its own: opens it for a RoomMode and a room id.
    std::function<void(IGameTable&, int mode, const std::string& roomId)> OpenRoomMaker;
    bool Landscape = false;
    TableTurn Turn;
    /// The turn bar times a phase of the whole table, which is nobody's own turn but where the table says that it is
    /// the viewer's (`turnIsMine`), as in a game of roles.
    bool PhasedTurns = false;
};

}  // namespace pelmix
