// The touch layout's editor over the match's host, sideways and upright and at both sizes of the touch layout: the
// touch canvas's controls show under their marks and take no finger while it is open, and each mark shows its
// control's name whole, on at most two lines within its own width, clear of its neighbours' names.
#include "testing/shooter/hosted_match.h"

#include "shooter/hud/touch.h"

namespace pelmix::shooter {
namespace {

using testing::HostedMatch;

struct Screen {
    int Width, Height;
    bool Upright;
};

class LayoutEditorView : public ::testing::TestWithParam<Screen>, protected HostedMatch {
protected:
    void SetUp() override {
        const Screen screen = GetParam();
        Open(screen.Width, screen.Height, screen.Upright, true);
        stage.touch()->editLayout(true);
        Settle();
    }
    QVariantList Marks() const { return stage.touch()->canvas().value("marks").toList(); }
};

TEST_P(LayoutEditorView, TheControlsShowUnderTheirMarksAndTakeNoFinger) {
    const QVariantMap touch = stage.touch()->canvas();
    ASSERT_TRUE(touch.value("editing").toBool());
    EXPECT_TRUE(touch.value("shown").toBool());
    EXPECT_TRUE(Drawn(Find("touchCanvas"))) << "the canvas draws under the editor";
    EXPECT_FALSE(touch.value("controls").toList().isEmpty());
    // A finger on the stick moves nothing while the marks take the fingers.
    const QVariantMap stick = touch.value("stick").toMap();
    const double x = stick.value("x").toDouble(), y = stick.value("y").toDouble();
    stage.touch()->feed({QVariantMap{{"id", 1}, {"x", x}, {"y", y}}}, 0);
    stage.touch()->feed({QVariantMap{{"id", 1}, {"x", x + 80}, {"y", y}, {"dx", 80}, {"dy", 0}}}, 1);
    Settle();
    EXPECT_FLOAT_EQ(stage.world()->Service<zv_TouchHelper>().GetJoystick("movement")->StickRect->AnchoredPosition.x, 0);
}

TEST_P(LayoutEditorView, EachMarkShowsItsControlsNameWholeWithinItsWidth) {
    const QVariantList marks = Marks();
    ASSERT_GT(marks.size(), 10);
    std::vector<std::pair<QString, QRectF>> tags;
    for (const QVariant& each : marks) {
        const QVariantMap mark = each.toMap();
        const QString key = mark.value("key").toString();
        QQuickItem* item = Find(mark.value("name").toString());
        ASSERT_NE(item, nullptr) << key.toStdString();
        auto* label = Find(item, "markLabel");
        auto* tag = Find(item, "markTag");
        ASSERT_TRUE(label && tag) << key.toStdString();
        EXPECT_FALSE(label->property("truncated").toBool()) << key.toStdString() << " cut short";
        EXPECT_LE(label->property("lineCount").toInt(), 2) << key.toStdString();
        EXPECT_LE(label->width(), item->width() + 0.5) << key.toStdString() << " wider than its mark";
        for (const auto& [other, rect] : tags) {
            EXPECT_FALSE(Drawn(tag)->intersects(rect))
                << key.toStdString() << "'s name over " << other.toStdString() << "'s";
        }
        tags.emplace_back(key, *Drawn(tag));
    }
    // A name of its own, not its key: the switcher's arrows and the scoreboard read whole.
    const auto labelOf = [&](const QString& key) {
        for (const QVariant& each : marks) {
            if (each.toMap().value("key") == key) return each.toMap().value("label").toString();
        }
        return QString();
    };
    EXPECT_EQ(labelOf("weapon-left"), "PREV GUN");
    EXPECT_EQ(labelOf("scoreboard"), "SCORES");
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutEditorView,
                         ::testing::Values(Screen{960, 540, false}, Screen{640, 360, false}, Screen{640, 360, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.Width) + (info.param.Upright ? "Upright" : "Sideways");
                         });

}  // namespace
}  // namespace pelmix::shooter
