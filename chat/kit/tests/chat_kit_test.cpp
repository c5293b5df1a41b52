#include <gtest/gtest.h>

#include "chat/kit/toast_manager.h"
#include "platform/async/virtual_loop.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

struct ChatKit : testing::Test {
    bool ComposerHasFocus() { return ui.Property("composer", "activeFocus").toBool(); }

    VirtualLoop loop;
    ToastManager toast{loop, loop};
    TestView view{"Composer", &toast};
    UiDriver& ui = view.ui;
};

TEST_F(ChatKit, ANewToastReplacesTheOldAndTakesNoPresses) {
    toast.Notify("اول", 1);
    loop.Advance(1300ms);
    toast.Notify("پیام هدایت شد", 3);
    loop.Advance(3100ms);
    EXPECT_EQ(ui.TextOf("toast/text"), "پیام هدایت شد");
    EXPECT_TRUE(ui.CanClick("composer"));
    ui.SavePicture("chat-kit");
    loop.Advance(400ms);
    EXPECT_FALSE(ui.IsShown("toast"));
}

TEST_F(ChatKit, AServerNoticeStaysBetweenTwoAndTenSeconds) {
    for (const auto [asked, shown] : {std::pair(0, 2s), std::pair(60, 10s)}) {
        toast.OnServerNotice("سرور", asked);
        loop.Advance(shown + 400ms);
        EXPECT_TRUE(toast.IsActive());
        loop.Advance(100ms);
        EXPECT_FALSE(toast.IsActive());
    }
}

TEST_F(ChatKit, TheComposerKeepsTheFocusUntilAnotherFieldOrTheWindowTakesIt) {
    ui.Type("composer", "سلام");
    ui.Click("name");
    EXPECT_TRUE(WaitUntil([&] { return ComposerHasFocus(); }));
    ui.Type("search", "علی");
    ui.Click("name");
    EXPECT_FALSE(ComposerHasFocus());
    ui.Click("composer");
    ui.Click("back");
    ui.Click("name");
    EXPECT_FALSE(ComposerHasFocus());
}

TEST_F(ChatKit, TheKeyboardsHeightIsGivenInDesignPixels) {
    ui.Resize(810, 1620);
    EXPECT_EQ(ui.Property("lift", "keyboardOffset"), 450);
}

}  // namespace
}  // namespace pelmix
