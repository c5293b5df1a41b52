// Plays any game to its end with random legal moves, illegal and forged ones, idle players, exits, reconnects and
// spectators, and checks what must hold for every game. A seed replays its game exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "protocol/room_settings.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/hidden_hands.h"

namespace pelmix {

enum class Occupant {
    Nobody,
    Person,
    SteadyPerson,  // Never idles, drops out or leaves: for a seat, such as a narrator's, that no timer stands in for.
    Robot,
};

struct TableSetup {
    Net_primaryRoom Room;         // The harness fills in the id, the type, the moderator and the capacity.
    std::vector<Occupant> Seats;  // The first person is the moderator.
    Duration TimeLimit = 3h;      // A game that lasts longer on the virtual clock has hung.
};

// A running game, as a driver is shown it.
struct DrivenGame {
    const IGameServer& Server;
    const ActiveRoomSession& Session;
    Random& Chance;
};

// What the harness must be told about one game. A new driver serves each seed.
class GameDriver {
public:
    virtual ~GameDriver() = default;

    virtual GameServerEntry Entry() const = 0;
    virtual TableSetup Setup(Random& chance) = 0;

    // A move that this player may make now, or nothing.
    virtual AnyRecord LegalMove(const DrivenGame& game, const std::string& player) = 0;
    // A move in this member's own name that the game must refuse now, or nothing.
    virtual AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) = 0;
    // All that a move could change, as any text.
    virtual std::string Fingerprint(const DrivenGame& game) = 0;
    // Called as `data` is sent to `viewer`: names a secret in it that is not his to know, or is empty. A game with
    // nothing hidden has none to find. One whose rules list its hands needs none: as anything is sent to a viewer, the
    // harness requires that his view would be the same had they been dealt otherwise, and the redeals below check
    // what else he is sent.
    virtual std::string FindLeak(const DrivenGame& /*game*/, const std::string& /*viewer*/, const AnyRecord& /*data*/) {
        return "";
    }
    // Changes, as another deal could have made it, what no spectator may see, such as the players' hands; false when
    // the game has nothing hidden from spectators at the moment. The harness then requires that a spectator who comes
    // now is sent the same as one who came before. A game whose rules list its hands has two robots' hands swapped.
    virtual bool Redeal(IGameServer& server, Random& chance) {
        auto* hidden = dynamic_cast<HiddenHands*>(&server);
        return hidden && hidden->SwapHandsHiddenFromSpectators(chance);
    }
    // The same for what `player` may not see, such as the others' hands, just before he makes a move; false also when
    // that move could rightly show him some of it. The harness then requires that he is sent the same in answer to his
    // move as he is from the same seed without the redeal. A game whose rules list its hands has them swapped.
    virtual bool RedealFor(IGameServer& server, Random& chance, const std::string& player) {
        auto* hidden = dynamic_cast<HiddenHands*>(&server);
        return hidden && hidden->SwapHandsHiddenFrom(chance, player);
    }
    // Whether `Redeal` or `RedealFor` can ever change anything.
    virtual bool Redeals() const { return false; }

    // How often its random games must come to a result: in a greater share of the seeds than `Fewest`, and with
    // `SomeUndecided` not in all of them (players who leave or vote to cancel keep some from one). None where the
    // game's own tests count its results.
    struct Decided {
        double Fewest = 0;
        bool SomeUndecided = false;
    };
    virtual std::optional<Decided> Results() const { return Decided{}; }
};

struct PlayResult {
    std::vector<std::string> Problems;
    bool HadWinners = false;
    int Moves = 0;
    int RefusedMoves = 0;
    int Redeals = 0;
    // Of every record sent to anybody, in order: a seed that replays its game gives the same.
    uint64_t TrafficDigest = 0;
};

// The problems that it looks for: the game does not start or end, logs an error, or leaves a room or a timer behind;
// a refused move changes the game, restarts a timer or is shown to others; a viewer is sent a secret, or a spectator
// is sent something that depends on what is hidden from him; a returning player is sent nothing; a record cannot be
// read back from the wire.
PlayResult PlayRandomGame(GameDriver& driver, uint64_t seed);

// The same, and plays the seed again, which must send the same records to the same people byte for byte.
PlayResult PlayRandomGameTwice(GameDriver& first, GameDriver& second, uint64_t seed);

// Plays the seed up to one person's move twice, the second time with a redeal of what he may not see just before it
// (`RedealFor`), and requires that he is sent the same in answer to it. Empty when nothing is wrong, or when that
// redeal could not be made.
std::vector<std::string> CheckRedealForAPlayer(GameDriver& first, GameDriver& second, uint64_t seed);

}  // namespace pelmix
