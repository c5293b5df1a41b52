/*
 * Collects the playable games by calling the ClientEntry() of each one's namespace and returns the
 * results by value in a new vector. The table code of a game is reached from here through that one
 * function, so this list depends on none of their table classes.
 */
#include "games/client_games.h"

#include "games/action/arrowfell/table/client_entry.h"
#include "games/action/divoruzi/table/client_entry.h"
#include "games/billiard/table/client_entry.h"
#include "games/bluffing/coup/table/client_entry.h"
#include "games/bluffing/rorezared/table/client_entry.h"
#include "games/board/airsoccer/table/client_entry.h"
#include "games/board/atallo/table/client_entry.h"
#include "games/board/carrom/table/client_entry.h"
#include "games/board/checkers/table/client_entry.h"
#include "games/board/chess/table/client_entry.h"
#include "games/board/dominoes/table/client_entry.h"
#include "games/board/dots/table/client_entry.h"
#include "games/board/monopoly/table/client_entry.h"
#include "games/cards/hearts/table/client_entry.h"
#include "games/cards/hokm/table/client_entry.h"
#include "games/cards/hokm2/table/client_entry.h"
#include "games/cards/pasur/table/client_entry.h"
#include "games/cards/shelem/table/client_entry.h"
#include "games/cards/uno/table/client_entry.h"
#include "games/casual/dedevov/table/client_entry.h"
#include "games/dice/backgammon/table/client_entry.h"
#include "games/dice/ludu/table/client_entry.h"
#include "games/mafia/client/table/client_entry.h"
#include "games/memory/photo/table/client_entry.h"
#include "games/puzzle/codebreaker/table/client_entry.h"
#include "games/quiz/table/client_entry.h"
#include "games/roles/iw/table/client_entry.h"
#include "games/roles/shadowcouncil/table/client_entry.h"

namespace pelmix {

// The order of the rows is kept in the result, and the lobby's tiles follow it, so moving a row
// moves a tile. A new game needs both its include above and a row here; with the include alone the
// code still compiles, but the game is absent from the list. The braces build the vector from an
// initializer list, which copies its elements, so GameClientEntry has to stay copyable.
std::vector<GameClientEntry> ClientGames() {
    // One game a line, so that adding one is a line of its own.
    // clang-format off
    return {
        mafia::ClientEntry(),
        hokm::ClientEntry(),
        chess::ClientEntry(),
        checkers::ClientEntry(),
        atallo::ClientEntry(),
        dots::ClientEntry(),
        dominoes::ClientEntry(),
        hearts::ClientEntry(),
        pasur::ClientEntry(),
        uno::ClientEntry(),
        monopoly::ClientEntry(),
        shelem::ClientEntry(),
        hokm2::ClientEntry(),
        backgammon::ClientEntry(),
        ludu::ClientEntry(),
        rorezared::ClientEntry(),
        shadowcouncil::ClientEntry(),
        codebreaker::ClientEntry(),
        coup::ClientEntry(),
        iw::ClientEntry(),
        quiz::ClientEntry(),
        photo::ClientEntry(),
        dedevov::ClientEntry(),
        billiard::ClientEntry(),
        carrom::ClientEntry(),
        arrowfell::ClientEntry(),
        airsoccer::ClientEntry(),
        divoruzi::ClientEntry(),
    };
    // clang-format on
}

}  // namespace pelmix
