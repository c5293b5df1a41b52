/*
 * Checks the step from the game's space to the drawn one, where z changes sign, and the model that
 * lists a world's visuals. The first test compares turning before and after that step; the second
 * loads a level, drops a crate in it and follows its row through refreshes.
 */
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/visual_model.h"

namespace pelmix::shooter {
namespace {

TEST(ViewSpace, MirroringZCarriesRotationsAndPointsAlike) {
    Random chance(5);
    for (int i = 0; i < 50; ++i) {
        auto angle = [&] { return static_cast<float>(chance.NextDouble(-180, 180)); };
        Quat rotation = Quat::Euler(angle(), angle(), angle());
        Vec3 point{static_cast<float>(chance.NextDouble(-5, 5)), static_cast<float>(chance.NextDouble(-5, 5)),
                   static_cast<float>(chance.NextDouble(-5, 5))};
        QVector3D drawn = ToView(rotation).rotatedVector(ToView(point));
        QVector3D expected = ToView(rotation * point);
        // Turning a drawn point must land where drawing the turned point does; the margin allows
        // for float rounding.
        EXPECT_LT((drawn - expected).length(), 1e-4f);
    }
    // The game's camera looks along its z; Qt's along its -z, which is where the mirrored forward points.
    Quat right = Quat::Euler(0, 90, 0);
    EXPECT_LT((ToView(right).rotatedVector({0, 0, -1}) - QVector3D(1, 0, 0)).length(), 1e-5f);
    Quat down = Quat::Euler(30, 0, 0);
    // Tilted 30 degrees down, the forward has y = -sin 30 = -0.5, just under the bound.
    EXPECT_LT(ToView(down).rotatedVector({0, 0, -1}).y(), -0.49f);
    EXPECT_EQ(ColorFromText("#11223380"), QColor(0x11, 0x22, 0x33, 0x80));
    EXPECT_EQ(ColorFromText("nonsense"), QColor(Qt::white));
}

TEST(VisualModel, ListsWhatIsDrawnWherePhysicsPutsIt) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    ASSERT_NE(LoadLevel(world, "Sangar"), nullptr);
    VisualModel model;
    model.Refresh(world);
    ASSERT_GT(model.rowCount(), 20);
    QModelIndex ground = model.index(0);
    EXPECT_EQ(model.data(ground, VisualModel::SourceRole).toString(), "#Cube");
    // A ground of 60 by 1 by 60, divided by the hundred units of a built-in shape.
    EXPECT_EQ(model.data(ground, VisualModel::ScaleRole).value<QVector3D>(), QVector3D(0.6f, 0.01f, 0.6f));

    GameObject& crate = world.CreateObject("Crate");
    crate.SetPosition({0, 3, 5});
    Collider::Box(crate, {1, 1, 1});
    crate.AddComponent<RigidBody>();
    crate.AddComponent<Visual>().Color = "#884422";
    model.Refresh(world);
    int last = model.rowCount() - 1;
    EXPECT_EQ(model.data(model.index(last), VisualModel::PositionRole).value<QVector3D>(), QVector3D(0, 3, -5));
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // 100 steps of 20 ms make two seconds, in which the crate falls and comes to rest with its
    // centre half its height, 0.5, above the ground.
    for (int i = 0; i < 100; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    model.Refresh(world);
    // The model is refreshed once after the whole fall, so it reports one change.
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(model.data(model.index(last), VisualModel::PositionRole).value<QVector3D>().y(), 0.5f, 0.05f);
    crate.SetActive(false);
    model.Refresh(world);
    EXPECT_EQ(model.rowCount(), last);
}

}  // namespace
}  // namespace pelmix::shooter
