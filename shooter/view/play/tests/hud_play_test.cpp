// The HUD of a match that the shooter's own lobby made, as the window draws it.
#include <QQuickItem>

#include "shooter/view/play/tests/play_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class HudPlay : public ModesPlay {
protected:
    HudPlay() : ModesPlay("TDM") {}
};

// The ping is sampled from the match's start and labelled under the pause button while "Show Ping" is on (its
// default); its plate hid for good when the label began empty.
TEST_F(HudPlay, ThePingIsLabelledUnderThePauseButtonOnceSampled) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(25, GameMode::TDM));
    if (HasFatalFailure()) return;
    PlayWindow& dara = *people[0];
    QQuickItem* label = dara.Find("pingLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(Until([&] { return label->isVisible(); }, 7));
    EXPECT_TRUE(label->property("text").toString().startsWith("PING: "));
    EXPECT_LT(label->mapToScene({0, 0}).y(), dara.window.height() / 3.0);
}

}  // namespace
}  // namespace pelmix::shooter::testing
