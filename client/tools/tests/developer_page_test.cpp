/*
 * Drives the developer's page through its view: the fixture's tests click and type into named
 * items, then check texts, item properties, the captured log or files in the client's folder. The
 * fixture combines an offline client with one stub game, a local HTTP server for both translation
 * and picture, and a picture file in place of a camera. The page is shown only in the
 * constructor's body, after that file has been saved. The last test does without the fixture and
 * gives the camera component a fake device list.
 */
#include "client/tools/page/developer_page.h"

#include <gmock/gmock.h>

#include <QLinearGradient>
#include <QPainter>

#include "platform/http/http_server.h"
#include "platform/log/log_capture.h"
#include "testing/client/offline_client.h"
#include "testing/client/stub_game.h"

namespace pelmix {
namespace {

using testing::HasSubstr;

// A game whose form names the positions of its match length.
GameClientEntry MatchGame() {
    GameClientEntry game = StubGame("matched", "مسابقه‌ای");
    // A choice that fills NumDast is what RoundChoices() looks for; the labels read one, three and
    // five.
    game.Game.Form = RoomFormRow{
        .Controls = {form::Choice(RoomField::NumDast, "امتیاز مسابقه", {{0, "یک"}, {1, "سه"}, {2, "پنج"}})}};
    return game;
}

struct DeveloperPageTest : testing::Test {
    DeveloperPageTest() {
        // Wider than high, so that a photo taken from it shows whether the middle square was cut
        // out.
        QImage scene(160, 120, QImage::Format_RGB32);
        // The temporary painter ends with this statement, so painting is finished before the image
        // is saved.
        QPainter(&scene).fillRect(scene.rect(), QGradient(QGradient::SunnyMorning));
        scene.save(cameraFile.c_str());
        page.Show();
    }

    HttpResponse Answer(const HttpRequest& request) const {
        // One server plays both parts: "/picture" returns the camera file, and other paths the
        // nested list that holds the translation.
        return {.Body = request.Path() == "/picture" ? ReadFile(cameraFile).value() : R"([[["متن شما"]]])"};
    }

    // Reads the output right after the click, so it suits samples that report at once; later
    // answers need WaitFor.
    std::string OutputOf(const QString& button) {
        ui.Click(button);
        return ui.TextOf("output");
    }

    bool HasPicture(const QString& item) { return ui.Property(item, "ready").toBool(); }

    // Declared first, so it exists before the client and the page can log and is destroyed after
    // them.
    LogCapture log;
    OfflineClient app{{MatchGame()}};
    const std::filesystem::path cameraFile = app.Folder / "camera.png";
    HttpServer web{{}, {.OnRequest = [this](const HttpRequest& request) { return Answer(request); }}};
    // Needs the server's address and the camera file's path, so both are declared above it.
    DeveloperPage page{app.Client, {web.Address(), web.Address() + "/picture", "sesame", cameraFile}};
    ClientWindow ui{app.Client};
};

TEST_F(DeveloperPageTest, RunsTheTextAndPictureSamples) {
    EXPECT_EQ(OutputOf("convertBigNumbersTo_K_M"), "10M");
    EXPECT_EQ(OutputOf("byteToolExample_splitByte"), "3");
    // The encrypted line becomes the input of the decrypt sample, which has to give back the
    // original text.
    ui.Type("sample", ToQt(OutputOf("cryptoExmaple_Encrypt")));
    EXPECT_EQ(OutputOf("cryptoExmaple_Decrypt"), "your text");
    EXPECT_FALSE(log.Contains("sesame"));
    ui.Click("Translate");
    // The answer comes over HTTP after the click has returned, so the test has to wait for it.
    ui.WaitFor("=متن شما");

    ui.Click("pictureSamples/Show");
    ui.SavePicture("camera");
    ui.Click("takePhoto");
    EXPECT_FALSE(page.Camera()->IsActive());
    ui.Click("ImageToolsExample_Serialize");
    // The photo of 160 by 120 was cut to its middle square. The 256 by 256 stated in the packed
    // text has no effect on the size.
    EXPECT_EQ(ui.Property("unpacked", "image").value<QImage>().size(), QSize(120, 120));
    ui.Click("DownloadTestPicture");
    EXPECT_TRUE(WaitUntil([this] { return HasPicture("ttttttt"); }));
    ui.SavePicture("developer");
}

TEST_F(DeveloperPageTest, ListsItsButtonsMethodsAndIsSearched) {
    const auto snippet = app.Folder / "GeneratedCode.cpp";
    // Asserted and not just expected, because the next check dereferences the file's contents.
    ASSERT_TRUE(WaitUntil([&] { return exists(snippet); }));
    EXPECT_THAT(*ReadFile(snippet),
                HasSubstr("    \"ImageToolsExample_Serialize\",\n    \"ImageToolsExample_Deserialize\",\n"));

    // The word means "camera", so the picture samples stay and the text samples go.
    ui.Type("search", "دوربین");
    app.Loop.Advance(1s);
    EXPECT_TRUE(ui.IsShown("pictureSamples") && !ui.IsShown("textSamples"));
}

TEST_F(DeveloperPageTest, SceneToolsSwitchWindowsAndFonts) {
    // The texts mean second, first and first window: at the first one, a further step back stays
    // there.
    for (const char* shown : {"=پنجرهٔ دوم", "=پنجرهٔ اول", "=پنجرهٔ اول"}) {
        ui.Click("previousWindow");
        ui.WaitFor(shown);
    }
    ui.Click("changeFont");
    EXPECT_EQ(ui.Property("=پنجرهٔ اول", "font").value<QFont>().family(), "Noto Naskh Arabic");
    EXPECT_EQ(OutputOf("findTexts"), "3 labels");
    ui.Click("chat");
    EXPECT_FALSE(ui.IsShown("chat"));
    ui.Click("Disable");
    EXPECT_FALSE(ui.IsShown("=پنجرهٔ اول"));
}

TEST_F(DeveloperPageTest, WrapSettingsTravelThroughTheirFile) {
    const auto file = app.Folder / "TextWrapSettings.json";
    // Nothing has been exported yet, so this import finds no file.
    ui.Click("importWrap");
    EXPECT_TRUE(log.Contains("File not found: "));

    ui.Click("exportWrap");
    // Only the end of the path is compared, which leaves the names of the items above the label
    // open.
    EXPECT_THAT(*ReadFile(file), HasSubstr("/output\",\n      \"enableWordWrapping\": true"));
    // Switched off by hand so that the second import has something to restore.
    ui.WaitFor("output").setProperty("wrap", false);
    ui.Click("importWrap");
    EXPECT_TRUE(ui.Property("output", "wrap").toBool());

    WriteFileAtomically(file, "{");
    ui.Click("importWrap");
    EXPECT_TRUE(log.Contains("Failed to load settings: "));
}

TEST_F(DeveloperPageTest, InputSamplesAndProbesAnswer) {
    const qreal narrow = ui.WaitFor("resizeinput").width();
    ui.Type("resizeinput", "a text that is longer than the placeholder");
    EXPECT_GT(ui.WaitFor("resizeinput").width(), narrow);
    ui.Click("rounds");
    // This is the label at position 1 of MatchGame's choices.
    EXPECT_EQ(ui.TextOf("textscriiptround"), "سه") << "the form's name of the position";
    ui.Type("message", "hi");
    ui.Click("sendMsgToRooom");
    EXPECT_EQ(OutputOf("msgTv"), "msgvorodi  hi");
    EXPECT_EQ(OutputOf("racasttest"), "rayyyyyyyyyyyy 2");
    ui.Click("everyFrame");
    app.Loop.Advance(100ms);
    EXPECT_TRUE(log.Contains("oooooooo12345"));
    ui.SavePicture("developer-inputs");
}

TEST(Camera, TheFrontOneIsChosenOnlyAmongSeveral) {
    struct Cameras : ICamera {
        int DeviceCount() const override { return Count; }
        void Play(std::optional<int> device, std::function<void(const QImage&)>) override { Played = device; }
        void Stop() override {}
        int Count = 1;
        std::optional<int> Played;
    };
    OfflineClient app;
    auto owned = std::make_unique<Cameras>();
    // The fake moves into the component below, so this reference is the way left to change and
    // read it.
    Cameras& cameras = *owned;
    videoChat camera(app.Client, std::move(owned));
    camera.Show();
    EXPECT_EQ(cameras.Played, std::nullopt);
    camera.Hide();
    // The device is chosen on Show(), so the count changes while the component is hidden.
    cameras.Count = 2;
    camera.Show();
    EXPECT_EQ(cameras.Played, 1);
}

}  // namespace
}  // namespace pelmix
