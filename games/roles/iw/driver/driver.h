// IW as the random-play harness plays it.
#pragma once

#include "games/kit/testing/kit_driver.h"
#include "games/roles/iw/server.h"

namespace pelmix::iw {

class Driver : public KitDriver<IWServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    // The views redeal two living robots' roles for the spectators.
    bool Redeals() const override { return true; }
};

}  // namespace pelmix::iw
