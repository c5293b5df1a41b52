// ShadowCouncil as the random-play harness plays it.
#pragma once

#include "games/kit/testing/kit_driver.h"
#include "games/roles/shadowcouncil/server.h"

namespace pelmix::shadowcouncil {

class Driver : public KitDriver<ShadowCouncilServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    // What is told to one player alone as it happens.
    std::string FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) override;
    // The rules redeal the draw pile, and for a player two roles that he does not know.
    bool Redeals() const override { return true; }
};

}  // namespace pelmix::shadowcouncil
