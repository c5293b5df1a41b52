#include "client/art/game_art.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

// A picture that is missing or malformed is a QML warning.
TEST(GameArt, EveryGameHasItsOwnIconAndColour) {
    TestView view("Icons");
    view.ui.Resize(608, 1080);
    EXPECT_EQ(view.ui.FindAll("icon").size(), GameArt().types().size() + 1);
    view.ui.SavePicture("game-icons");
}

}  // namespace
}  // namespace pelmix
