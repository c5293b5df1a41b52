#include "client/art/game_art.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

// A picture that is missing or malformed is a QML warning.
TEST(GameArt, EveryGameHasItsOwnIconAndColour) {
    std::set<std::string> colours;
    for (const QString& type : GameArt().types()) EXPECT_TRUE(colours.insert(GameColor(ToStd(type))).second);

    TestView view("Icons");
    view.ui.Resize(608, 1080);
    EXPECT_EQ(view.ui.FindAll("icon").size(), std::ssize(colours) + 1);
    view.ui.SavePicture("game-icons");
}

}  // namespace
}  // namespace pelmix
