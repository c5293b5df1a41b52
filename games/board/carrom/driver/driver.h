// Carrom as the random-play harness plays it.
#pragma once

#include "games/board/carrom/server.h"
#include "games/kit/testing/kit_driver.h"

namespace pelmix::carrom {

class Driver : public KitDriver<CarromServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override;
    // A strike at a coin on the board, from a place along the player's baseline.
    AnyRecord LegalMove(const DrivenGame& game, const std::string& player) override;
    // A strike out of turn, one that is not a number, or another kind of request.
    AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& game) override;
};

}  // namespace pelmix::carrom
