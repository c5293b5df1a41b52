#include "shooter/core/rich_text.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

TEST(RichText, TheMatchsTagsBecomeLabelMarkup) {
    struct Case {
        const char* Text;
        const char* Html;
    };
    std::vector<Case> cases{
        {"<b>3</b> SPECTATORS", "<b>3</b> SPECTATORS"},
        {"Press E for pick up <color=#70ABFF>Rifle</color>",
         "Press E for pick up <font color=\"#70ABFF\">Rifle</font>"},
        {"PLAYER STAR:\n<size=8><color=black>Dara</color></size>",
         "PLAYER STAR:<br/><span style=\"font-size:8px\"><font color=\"black\">Dara</font></span>"},
        // The alpha of an eight-digit colour moves to the front.
        {"<color=#11223380>x</color>", "<font color=\"#80112233\">x</font>"},
        // Other markup and stray signs are text.
        {"a < b & <i>c</i>", "a &lt; b &amp; &lt;i&gt;c&lt;/i&gt;"},
        {"<color=red;x>no</color>", "&lt;color=red;x&gt;no"},
        {"<script>", "&lt;script&gt;"},
        // Tags left open are closed; a closing one without its opening is dropped.
        {"<b><color=#fff>open", "<b><font color=\"#fff\">open</font></b>"},
        {"</b>x</size>", "x"},
    };
    for (const Case& test : cases) EXPECT_EQ(GameRichTextToHtml(test.Text), test.Html) << test.Text;
    EXPECT_EQ(StripGameRichText("Obtained at the <b>blue</b> flag <size=25>now</size>"),
              "Obtained at the blue flag now");
}

}  // namespace
}  // namespace pelmix::shooter
