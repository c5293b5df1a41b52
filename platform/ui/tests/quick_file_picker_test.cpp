/*
 * Answers the file dialogs as a user would: one cancelled, one with a file chosen, one with a
 * place to save. The fixture is the window itself and points HOME at a temporary folder while it
 * lives, so the photo written there is the one on show.
 */
#include "platform/ui/quick_file_picker.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

struct FileDialogs : testing::Test, TestView {
    FileDialogs() : TestView("Blank") {
        qputenv("HOME", Home.Path().c_str());
        Picker.AttachTo(window);
    }
    ~FileDialogs() override { qputenv("HOME", RealHome); }

    IFilePicker::Answer Remember() {
        return [this](const auto& path) { Answers.push_back(path ? path->filename().string() : "cancelled"); };
    }

    // Read while the members are set up, before the constructor's body changes the variable, so
    // the destructor can put it back.
    const QByteArray RealHome = qgetenv("HOME");
    const TemporaryFolder Home;
    QuickFilePicker Picker;
    std::vector<std::string> Answers;
};

TEST_F(FileDialogs, PickAFileOrAPlaceOrNothing) {
    WriteFileAtomically(Home / "photo.png", "");
    Picker.PickFile("یک عکس انتخاب کن", {"*.png"}, Remember());
    ui.WaitFor("=photo.png");
    ui.SavePicture("file-picker");
    ui.Click("=انصراف");

    Picker.PickFile("یک عکس انتخاب کن", {"*.png"}, Remember());
    ui.Click("=photo.png");
    ui.Click("=انتخاب");

    Picker.PickSavePath("voice.ogg", Remember());
    ui.SavePicture("file-picker-save");
    ui.Click("=ذخیره");
    EXPECT_EQ(Answers, (std::vector<std::string>{"cancelled", "photo.png", "voice.ogg"}));
}

}  // namespace
}  // namespace pelmix
