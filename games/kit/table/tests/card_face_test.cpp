/*
 * Checks which names have a card face and saves a picture of the deck. The numbers allowed depend
 * on the name's spelling: geshniz14 has a face and h14 has none, while s15 and h16 have one.
 */
#include "games/kit/table/card_face.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

TEST(CardFace, TheWholeDeckDraws) {
    for (const char* card : {"del2", "geshniz14", "h1", "c13", "s15", "h16"}) EXPECT_TRUE(CardFace::Exists(card));
    for (const char* card : {"", "del", "pik1", "khesht15", "joker3", "x7", "h14", "h17"})
        EXPECT_FALSE(CardFace::Exists(card)) << card;

    TestView view("Deck");
    view.window.SetLandscape(true);
    view.ui.Resize(1440, 810);
    view.ui.SavePicture("playing-cards");
}

}  // namespace
}  // namespace pelmix
