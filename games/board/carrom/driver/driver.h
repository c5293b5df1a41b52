// Carrom as the random-play harness plays it.
#pragma once

#include <memory>

#include "games/board/carrom/server.h"
#include "testing/games/random_play.h"

namespace pelmix::carrom {

class CarromDriver : public GameDriver {
public:
    GameServerEntry Entry() const override { return ServerEntry(); }
    TableSetup Setup(Random& chance) override;
    // A strike at a coin on the board, from a place along the player's baseline.
    AnyRecord LegalMove(const DrivenGame& game, const std::string& player) override;
    // A strike out of turn, one that is not a number, or another kind of request.
    AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& game) override;
};

std::unique_ptr<GameDriver> MakeDriver();

}  // namespace pelmix::carrom
