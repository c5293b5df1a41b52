// RoreZared as the random-play harness plays it.
#pragma once

#include <memory>

#include "games/bluffing/rorezared/server.h"
#include "testing/games/random_play.h"

namespace pelmix::rorezared {

class RoreZaredDriver : public GameDriver {
public:
    GameServerEntry Entry() const override { return ServerEntry(); }
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    bool Redeals() const override { return true; }
};

std::unique_ptr<GameDriver> MakeDriver();

}  // namespace pelmix::rorezared
