// A zone that hurts whoever stands in it, once on the way in or every second while he stays: the fire of an
// incendiary grenade or a hazard of the map. The local player is hurt on his own machine; a bot only by the match
// authority's copy of the zone, credited to the thrower, so that each bot is hurt once.
#pragma once

#include <optional>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"

namespace pelmix::shooter {

class zv_DamageArea final : public zv_KilnBehaviour {
public:
    enum class AreaType { Repeting = 0, OneTime = 1 };
    static constexpr float RepeatSeconds = 1;

    AreaType m_Type = AreaType::OneTime;
    int Damage = 5;
    bool isPlayerCaused = false;
    std::optional<DamageData> cacheInformation;
    std::vector<IZoneDamageable*> AllHitted;
    bool isNetwork = false;

    // The thrower's projectile makes the zone: from whom, and whether this is another player's copy of it.
    void SetInfo(const ZORVPlayer& from, bool network);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    DamageData Hit() const;
};

}  // namespace pelmix::shooter
