/*
 * Makes the tables' copy of the server's game and registers Atallo's records.
 */
#include "games/board/atallo/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::atallo {

// Everything but `havent_count` is copied, so the count of passes stays with the server. A field
// added to the game reaches the tables only when it is added here too.
Net_AtalloComplate ViewOf(const Atallo_Game& game, bool forSpectators) {
    return {.Player1 = game.Player1,
            .Player2 = game.Player2,
            .Room_Id = game.Room_Id,
            .Nobat = game.Nobat,
            .state = game.state,
            .all_place = game.all_place,
            .moved = game.moved,
            .changed = game.changed,
            .info_curret = game.info_curret,
            .win_player = game.win_player,
            .game_is_ended = game.game_is_ended,
            .IsSpectatorData = forSpectators,
            .AllClients = game.AllClients};
}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<Atallo_Game, Net_AtalloComplate, Net_AtalloMove>();
}

}  // namespace pelmix::atallo
