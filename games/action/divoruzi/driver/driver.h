// DivOruzi as the random-play harness plays it.
#pragma once

#include "games/action/divoruzi/server.h"
#include "games/kit/testing/kit_driver.h"

namespace pelmix::divoruzi {

class Driver : public KitDriver<DivOruziServer, ServerEntry> {
public:
    // Random moves bring a result in more than a quarter of the seeds.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.25}; }
    // Two to six seats. The first is steady: no timer plays for an idle side, so somebody must.
    TableSetup Setup(Random& chance) override;
    // Ready during the selection; then a card that he can pay for, a worker, or an order to his units.
    AnyRecord LegalMove(const DrivenGame& game, const std::string& player) override;
    // A lane, kind, place, zone or time that the rules refuse.
    AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& game) override;
};

}  // namespace pelmix::divoruzi
