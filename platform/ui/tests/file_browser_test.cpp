/*
 * Drives the file browser through clicks in a window, over a temporary folder. A pick hands the
 * browser a callback, the clicks after it end the pick, and the callback adds its answer to a list
 * that is compared once at the end. The picks depend on their order, since a later one starts in
 * the folder where the earlier one left the browser.
 */
#include "platform/ui/file_browser.h"

#include <gmock/gmock.h>

#include <QImage>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"

namespace pelmix {
namespace {

TEST(FileBrowser, PicksAFileOrAFreeNameOrNothing) {
    const TemporaryFolder folder;
    WriteFileAtomically(folder / "سفر/notes.txt", "");
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(ToQt((folder / "سفر/Photo.PNG").string()));

    VirtualLoop loop;
    FileBrowser browser(loop, loop);
    std::vector<std::string> answers;
    const auto remember = [&](const auto& path) { answers.push_back(path ? relative(*path, folder.Path()) : "none"); };
    PhoneWindow window("Test");
    window.Load(browser.View(), &browser);
    UiDriver ui(window);
    browser.Open(ToQt(folder.Path().string()));

    // The pattern is in small letters and the picture ends in .PNG, so the filter has to ignore
    // case to show it.
    browser.PickFile("یک عکس انتخاب کن", {"*.png"}, remember);
    ui.Click("=سفر");
    ui.WaitFor("=Photo.PNG");
    EXPECT_FALSE(ui.IsShown("=notes.txt"));
    ui.SavePicture("file-browser");
    ui.Click("=Photo.PNG");

    ui.Resize(360, 640);
    browser.PickSavePath("notes.txt", remember);
    // The browser still stands in the folder of the picture just picked, which holds a notes.txt.
    // One folder up the name is free, so the save answers plain "notes.txt".
    EXPECT_FALSE(browser.NameIsFree());
    ui.Click("up");
    ui.SavePicture("file-browser-save");
    ui.Click("save");

    browser.PickFile("", {}, remember);
    ui.Click("back");
    EXPECT_THAT(answers, testing::ElementsAre("سفر/Photo.PNG", "notes.txt", "none"));
}

TEST(FileBrowser, AFolderOpensAtItsTop) {
    const TemporaryFolder folder;
    for (int n = 10; n < 40; ++n) {
        WriteFileAtomically(folder / ("پوشه " + std::to_string(n)) / "notes.txt", "");
        WriteFileAtomically(folder / "پوشه 39" / (std::to_string(n) + ".txt"), "");
    }

    VirtualLoop loop;
    FileBrowser browser(loop, loop);
    PhoneWindow window("Test");
    window.Load(browser.View(), &browser);
    UiDriver ui(window);
    browser.Open(ToQt(folder.Path().string()));
    browser.PickFile("", {}, [](const auto&) {});
    ui.Click("=پوشه 39");
    // CanClick does not scroll, unlike the Click that reached the last folder, so the first file
    // can be clicked only if the list went to its top by itself.
    EXPECT_TRUE(WaitUntil([&] { return ui.CanClick("=10.txt"); }, std::chrono::seconds(2)));
    ui.SavePicture("file-browser-entered");
}

}  // namespace
}  // namespace pelmix
