#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>

#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

// The ring's fill turns amber once no more than 0.3 of the turn is left and red from 0.15; an empty ring shows no
// fill, whatever the clock says.
TEST(TurnRing, TheFillTakesTheShadeOfTheTimeLeft) {
    TestView view("Ring");
    QQuickItem& ring = view.ui.WaitFor("ring");
    struct Case {
        double SecondsLeft;
        QColor Shade;
    };
    for (const Case& c : {Case{8, QColor::fromRgbF(0.31, 0.82, 0.54)}, Case{2, QColor::fromRgbF(0.91, 0.69, 0.29)},
                          Case{1, QColor::fromRgbF(0.9, 0.34, 0.42)}}) {
        ring.setProperty("secondsLeft", c.SecondsLeft);
        EXPECT_EQ(ring.property("fillColor").value<QColor>().name(), c.Shade.name()) << c.SecondsLeft;
        view.ui.SavePicture(QString("turn-ring-%1").arg(c.SecondsLeft));
    }
    EXPECT_TRUE(view.ui.IsShown("ring/ringFill"));
    ring.setProperty("filled", false);
    EXPECT_FALSE(view.ui.IsShown("ring/ringFill"));
    EXPECT_EQ(ring.property("value").toDouble(), 0);
}

}  // namespace
}  // namespace pelmix
