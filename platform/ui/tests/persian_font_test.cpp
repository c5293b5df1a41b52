/*
 * Checks the drawn shape of two letters by turning them into outlines and measuring the small
 * contours, in their joined forms and both weights.
 */
#include "platform/ui/persian_font.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QPainterPath>
#include <algorithm>

namespace pelmix {
namespace {

TEST(PersianFont, PeAndCheHaveTwoDotsAboveOne) {
    UsePersianFonts();
    QFont font;
    font.setPixelSize(200);
    // A zero-width joiner calls up the joined forms.
    for (const char* letter :
         {"پ", "پ\u200D", "\u200Dپ\u200D", "\u200Dپ", "چ", "چ\u200D", "\u200Dچ\u200D", "\u200Dچ"}) {
        for (const bool bold : {false, true}) {
            font.setBold(bold);
            QPainterPath path;
            path.addText({}, font, letter);
            std::vector<qreal> depths;
            for (const QPolygonF& contour : path.toSubpathPolygons()) {
                // At this size a dot is narrower than 35 pixels, so the width tells it from the
                // letter's body.
                if (contour.boundingRect().width() < 35) depths.push_back(contour.boundingRect().center().y());
            }
            ASSERT_EQ(depths.size(), 3u) << letter;
            std::ranges::sort(depths);
            // Two dots side by side above one give a small gap first and a larger one after it;
            // upside down the gaps would swap.
            EXPECT_LT(depths[1] - depths[0], depths[2] - depths[1]) << letter;
        }
    }
}

}  // namespace
}  // namespace pelmix
