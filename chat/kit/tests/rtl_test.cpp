#include <gmock/gmock.h>

#include "chat/kit/rtl/rtl_decoration_filter.h"
#include "platform/async/random.h"

namespace pelmix::rtl {
namespace {

using testing::ElementsAre;

float CountUnits(const QString& text) {
    return static_cast<float>(text.size());
}

TEST(RtlShaper, DrawsJoinedLettersInVisualOrder) {
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"Hi!", "Hi!"},
        {"!Hi", "!Hi"},
        {"بتن ", " \uFEE6\uFE98\uFE91"},
        {"بد (ok)", "(ok) \uFEAA\uFE91"},
        {"ب (د) ر", "\uFEAD (\uFEA9) \uFE8F"},
        {"3.5 1,200", "۳.۵ ۱,۲۰۰"},
        {"سلام", "\uFEE1\uFEFC\uFEB3"},
        {"ب\u0651\u064Eد", "\uFEAA\uFC60\uFE91"},
        {"م\u064A\u200Cر", "\uFEAD\uFBFD\uFEE3"},
        {"بد\nok 🙂", "\uFEAA\uFE91\n🙂 ok"},
    };
    for (const auto& [logical, display] : cases) {
        EXPECT_EQ(RtlShaper::ShapeDisplayOnly(logical).toStdString(), display.toStdString()) << logical.toStdString();
    }
}

TEST(RtlShaper, WrapsAtSpacesAndKeepsLongWordsWhole) {
    EXPECT_EQ(RtlShaper::Shape("one two six", 9, CountUnits).Display, "one two\nsix");
    EXPECT_EQ(RtlShaper::Shape("a enormous b", 4, CountUnits).Display, "a\nenormous\nb");
}

TEST(RtlShaper, MapsCaretsBothWays) {
    EXPECT_THAT(RtlShaper::Shape("").LogicalToDisplay, ElementsAre(0));
    const RtlShapeResult ligature = RtlShaper::Shape("سلام");
    EXPECT_THAT(ligature.LogicalToDisplay, ElementsAre(3, 2, 1, 1, 0));
    EXPECT_THAT(ligature.DisplayToLogical, ElementsAre(4, 3, 1, 0));
    const RtlShapeResult mixed = RtlShaper::Shape("🙂ab");
    EXPECT_THAT(mixed.LogicalToDisplay, ElementsAre(4, 0, 0, 1, 2));
    EXPECT_THAT(mixed.DisplayToLogical, ElementsAre(2, 3, 4, 0, 0));
}

TEST(RtlShaper, AnyTextGivesCaretsInsideIt) {
    const QString alphabet = QString("لاب \n(.a1\u0651\u064E\u200C\uFEFF🙂") + QChar(0xFFFF);
    Random random(5);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        for (int length = random.Next(12); length > 0; --length) text += random.Pick(alphabet);
        const RtlShapeResult result = RtlShaper::Shape(text, 4, CountUnits);
        ASSERT_EQ(std::ssize(result.LogicalToDisplay), text.size() + 1);
        ASSERT_EQ(std::ssize(result.DisplayToLogical), result.Display.size() + 1);
        ASSERT_LE(std::ranges::max(result.LogicalToDisplay), result.Display.size());
        ASSERT_LE(std::ranges::max(result.DisplayToLogical), text.size());
    }
}

TEST(RtlDecorationFilter, ShapesAgainOnlyForANewTextOrWidth) {
    RtlDecorationFilter filter(CountUnits);
    filter.SetTextAreaWidth(7.4);
    EXPECT_EQ(filter.UpdateFilter("a b"), "a b");
    EXPECT_EQ(filter.UpdateFilter("a b"), std::nullopt);
    filter.SetTextAreaWidth(7.5);
    EXPECT_EQ(filter.UpdateFilter("a b"), "a\nb");
    EXPECT_EQ(filter.DetermineProcessedCaret("بد", 9), 0);
    EXPECT_EQ(filter.DetermineCaret("بد", -1), 2);
    EXPECT_EQ(filter.UpdateFilter("بد"), std::nullopt);
}

}  // namespace
}  // namespace pelmix::rtl
