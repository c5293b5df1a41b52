// IW as the random-play harness plays it.
#pragma once

#include "games/roles/iw/server.h"
#include "testing/games/kit_driver.h"

namespace pelmix::iw {

class Driver : public KitDriver<IWServer, ServerEntry> {
public:
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& driven) override;
    std::string FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) override;
    // Two living robots, who never act, could have been dealt each other's roles.
    bool Redeal(IGameServer& server, Random& chance) override;
    bool Redeals() const override { return true; }
};

}  // namespace pelmix::iw
