// What can be done from one game's tile.
#pragma once

#include <string>

#include "client/core/game_client.h"

namespace pelmix {

class GameProperties {
public:
    GameProperties(ClientCode& client, const GameBank& game) : _client(client), _game(game) {}

    /// Opens the tile's menu.
    void Run() const;
    /// Starts a game against robots at once.
    void AutoGameStart(int size) const;
    /// Adds the game to the favourites, or takes it out.
    void FavoratesManager() const;
    void GetBestGamer() const;
    void GetHelp() const;
    void GetSavedGame() const;
    void OpenRunedGames() const;

private:
    bool IsFavorite() const;

    ClientCode& _client;
    const GameBank& _game;
};

}  // namespace pelmix
