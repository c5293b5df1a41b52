// Compiled without fused multiply-adds (see CMakeLists.txt): every machine must count the same centimetres.
#include <cmath>
#include <cstdint>

#include "shooter/engine/maths.h"

namespace pelmix::shooter {

int32_t ComputeNetId(Vec3 spawnPosition) {
    auto centimetres = [](float metres) {
        volatile float scaled = metres * 100.f;
        // The default rounding takes a half to the even neighbour.
        return static_cast<int32_t>(static_cast<int64_t>(std::nearbyint(static_cast<double>(scaled))));
    };
    uint32_t hash = 17;
    hash = hash * 31 + static_cast<uint32_t>(centimetres(spawnPosition.x));
    hash = hash * 31 + static_cast<uint32_t>(centimetres(spawnPosition.y));
    hash = hash * 31 + static_cast<uint32_t>(centimetres(spawnPosition.z));
    return static_cast<int32_t>(hash & 0x7FFFFFFFu);
}

}  // namespace pelmix::shooter
