// RoreZared as the random-play harness plays it.
#pragma once

#include "games/bluffing/rorezared/server.h"
#include "games/kit/testing/kit_driver.h"

namespace pelmix::rorezared {

class Driver : public KitDriver<RoreZaredServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    bool Redeals() const override { return true; }
};

}  // namespace pelmix::rorezared
