/*
 * Turns the server's full game into what each receiver may know. Common fills in what all share;
 * PlayerView adds the viewer's own hand and SpectatorView no hand at all. FullSync builds on the
 * spectator's view and adds the line, and RecordView builds on FullSync and puts both hands back.
 */
#include "games/board/dominoes/views.h"

namespace pelmix::dominoes {
namespace {

ServerActionDataDomino Common(const DominoGame& game, const std::string& roomId, const Event& event) {
    ServerActionDataDomino view{.RoomId = roomId,
                                .Turn = event.Turn,
                                .ServerAction = event.Action,
                                .Ends = game.ends,
                                .Boneyard = game.bank ? int(game.boneyard.size()) : -1};
    // Only a laid tile is public. The tile of any other event is dropped here, and PlayerView
    // gives a drawn one back to its drawer.
    if (!event.Tile.empty() && event.Action == ServerAction::TilePlayed) view.Tile = event.Tile;
    return view;
}

}  // namespace

// The viewer is an index into players and is not checked, so it must be a valid seat.
ServerActionDataDomino PlayerView(const DominoGame& game, const std::string& roomId, int viewer, const Event& event) {
    ServerActionDataDomino view = Common(game, roomId, event);
    view.ClientId = game.players[viewer].clientId;
    if (event.Action == ServerAction::AddTile && event.Drawer == view.ClientId) view.Tile = event.Tile;
    for (int i = 0; i < int(game.players.size()); ++i) {
        const DominoPlayer& player = game.players[i];
        ClientData entry{.id = player.clientId, .score = player.score, .tileCount = int(player.tiles.size())};
        // For the other player the list stays unset and only the count goes out.
        if (i == viewer)
            entry.tiles = Array<std::string>(player.tiles);
        else
            view.OtherClientTiles = int(player.tiles.size());
        view.Clients.push_back(std::move(entry));
    }
    return view;
}

ServerActionDataDomino SpectatorView(const DominoGame& game, const std::string& roomId, const Event& event) {
    ServerActionDataDomino view = Common(game, roomId, event);
    view.ClientId = "";
    view.IsSpectatorData = true;
    for (const DominoPlayer& player : game.players) {
        view.Clients.push_back({.id = player.clientId,
                                .tiles = Array<std::string>(),
                                .score = player.score,
                                .tileCount = int(player.tiles.size())});
    }
    // A spectator has no hand of his own, so the other side is taken to be seat 1.
    if (game.players.size() > 1) view.OtherClientTiles = int(game.players[1].tiles.size());
    return view;
}

ServerActionDataDomino FullSync(const DominoGame& game, const std::string& roomId, const std::string& turn) {
    ServerActionDataDomino view = SpectatorView(game, roomId, {.Action = ServerAction::FullSync, .Turn = turn});
    // The plays keep their order and side letters, as in 65R, 54R, 61L, so the receiver can lay
    // the line again step by step.
    view.MiddleTiles = Array<std::string>(game.laid);
    return view;
}

ServerActionDataDomino RecordView(const DominoGame& game, const std::string& roomId, const std::string& turn) {
    ServerActionDataDomino view = FullSync(game, roomId, turn);
    // Clients were added in the order of players, so one index serves both.
    for (size_t i = 0; i < game.players.size(); ++i) view.Clients[i].tiles = Array<std::string>(game.players[i].tiles);
    return view;
}

}  // namespace pelmix::dominoes
