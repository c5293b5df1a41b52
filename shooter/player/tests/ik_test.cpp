#include <gtest/gtest.h>

#include "shooter/player/player_ik.h"

namespace pelmix::shooter {
namespace {

// The limbs keep their lengths whatever the target, bend toward the hint, and end on the target only when it is
// within their reach.
TEST(TwoBones, KeepTheLimbsLengthsAndReachWhatTheyCan) {
    struct Case {
        const char* Name;
        Vec3 Target, Hint;
        bool Reached;
        Vec3 End;
    };
    const Vec3 root{0, 1, 0};
    const std::vector<Case> cases{
        {"within reach, bent forward", {0, 0.5f, 0}, {0, 0.75f, 1}, true, {0, 0.5f, 0}},
        {"within reach, bent back", {0.3f, 0.6f, 0}, {0, 0.8f, -1}, true, {0.3f, 0.6f, 0}},
        {"beyond reach: straight toward it", {0, -2, 0}, {0, 0, 1}, false, {0, 0.4f, 0}},
        {"too near: folded", {0, 1, 0.05f}, {0, 2, 0}, false, {0, 1, 0.1f}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // An upper limb of 0.35 and a lower one of 0.25.
        const TwoBones bones = SolveTwoBones(root, 0.35f, 0.25f, each.Target, each.Hint);
        EXPECT_EQ(bones.Reached, each.Reached);
        EXPECT_NEAR(Distance(root, bones.Middle), 0.35f, 1e-3f);
        EXPECT_NEAR(Distance(bones.Middle, bones.End), 0.25f, 1e-3f);
        EXPECT_LT(Distance(bones.End, each.End), 2e-3f);
        // The middle joint lies on the hint's side of the line from the root to the end.
        const Vec3 line = (bones.End - root).Normalized();
        const Vec3 bend = ProjectOnPlane(bones.Middle - root, line);
        if (bend.Length() > 1e-3f) EXPECT_GT(Dot(bend, ProjectOnPlane(each.Hint - root, line)), 0);
    }
}

}  // namespace
}  // namespace pelmix::shooter
