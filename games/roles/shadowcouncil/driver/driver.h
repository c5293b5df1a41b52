// ShadowCouncil as the random-play harness plays it.
#pragma once

#include "games/roles/shadowcouncil/server.h"
#include "testing/games/kit_driver.h"

namespace pelmix::shadowcouncil {

class Driver : public KitDriver<ShadowCouncilServer, ServerEntry> {
public:
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    std::string FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) override;
    // The draw pile could lie in another order.
    bool Redeal(IGameServer& server, Random& chance) override;
    // The same, and two players whose roles he does not know could hold each other's.
    bool RedealFor(IGameServer& server, Random& chance, const std::string& player) override;
    bool Redeals() const override { return true; }
};

}  // namespace pelmix::shadowcouncil
