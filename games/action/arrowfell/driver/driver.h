// Arrowfell as the random-play harness plays it.
#pragma once

#include <memory>

#include "games/action/arrowfell/server.h"
#include "testing/games/random_play.h"

namespace pelmix::arrowfell {

// The maps that the programs ship, read once.
std::shared_ptr<const MapSet> HarnessMaps();

class Driver : public GameDriver {
public:
    GameServerEntry Entry() const override;
    TableSetup Setup(Random& chance) override;
    // The host's settings or a player's choice in the set-up; then the turn holder's shot, walk or healing shot.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    // Shots that no bow can make, walks that are not allowed, and turns that are not the sender's.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
};

// The velocity that carries an arrow launched at `from` through `to` at `degrees` above the horizontal, or nothing
// when that angle cannot reach it.
std::optional<ArrowfellVector2> AimAt(ArrowfellVector2 from, ArrowfellVector2 to, float degrees);

}  // namespace pelmix::arrowfell
