// Pictures and voice messages, by clicks.
#include <QPainter>

#include "chat/screens/window/tests/conversation_bed.h"

namespace pelmix::chat {
namespace {

// Drives the conversation windows of two test players by clicks and follows a photo and a voice
// message from the sender's press to the receiver's view. The picture painted here is what both
// photo tests save to disk and pick through the attach button. One test takes the server away to
// see the upload fail, and the last checks the texts for sizes and failures without any window.
QImage Sunset() {
    QImage photo(1600, 1200, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setStops({{0, "#27408b"}, {0.6, "#f08a5d"}, {0.8, "#ffd777"}});
    QPainter painter(&photo);
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#1b2a49"));
    painter.drawPolygon(
        QPolygon({{0, 1200}, {0, 950}, {350, 720}, {600, 900}, {1000, 520}, {1600, 1000}, {1600, 1200}}));
    return photo;
}

TEST_F(OpenChat, APhotoIsCaptionedSentDownloadedAndViewed) {
    OpenWith(sara, ali);
    OpenWith(ali, sara);
    const QString file = ToQt((Folder / "sunset.png").string());
    Sunset().save(file);
    sara.Click("attach");
    sara.App.Files.Open(file);
    sara.Type("caption/field", "غروب دماوند");
    sara.SavePicture("chat-caption");
    sara.Click("caption/send");
    const QString photo = Newest(sara);

    ali.Click(photo + "/download");
    ali.WaitFor(photo + "/image");
    EXPECT_EQ(ali.TextOf(photo + "/body"), "غروب دماوند");
    sara.WaitFor(photo + "/seen");
    ali.SavePicture("chat-photo");
    ali.Click(photo + "/picture");
    // The 1600x1200 photo arrives scaled by 0.8, to 1280x960, so its 4:3 shape is kept.
    EXPECT_EQ(ali.Property("fullImage/zoom", "imageSize").toSize(), QSize(1280, 960));
    ali.SavePicture("chat-full-image");
    ali.Back();
    ali.WaitForGone("fullImage");
    EXPECT_TRUE(ali.IsShown("chatWindow"));
}

TEST_F(OpenChat, APhotoThatCannotBeUploadedFails) {
    OpenWith(sara, ali);
    const QString file = ToQt((Folder / "sunset.png").string());
    Sunset().save(file);
    sara.App.Chat.Client.Network.Disconnect();
    ChatServer.Stop();
    // Losing the connection closes the window, so the conversation is opened again, now without a
    // server.
    sara.App.ChatScreens.List.OpenPrivate(ali.Id(), "علی");
    sara.Click("attach");
    sara.App.Files.Open(file);
    sara.Click("caption/send");
    // The wait below calls back() on the bubbles, which needs at least one of them.
    Await([&] { return Bubbles(sara).size() == 1; }, "the bubble");
    Skip(30s);
    Await([&] { return Bubbles(sara).back()->Message().State == MessageState::Failed; }, "the failure");
}

TEST_F(OpenChat, HoldingTheMicrophoneSendsAVoiceThatPlaysAtThreeSpeeds) {
    OpenWith(sara, ali);
    OpenWith(ali, sara);
    const auto recordTwoSeconds = [&] {
        sara.Press("mic");
        Await([&] { return sara.App.Chat.Recorder.RecordingSeconds() >= 2; }, "two seconds of speech");
    };
    recordTwoSeconds();
    // Sliding 200 to the left turns the release into a cancel, so no bubble may appear.
    sara.MoveBy({-200, 0});
    sara.WaitFor("=رها کن تا لغو");
    sara.Release();
    EXPECT_TRUE(Bubbles(sara).empty());

    recordTwoSeconds();
    sara.SavePicture("chat-recording");
    sara.Release();
    const QString voice = Newest(sara);
    ali.Click(voice + "/download");
    // Each click goes one speed on, and the third comes round to 1. All three values are exact as
    // floats, so they can be compared with ==.
    for (const float speed : {1.5f, 2.0f, 1.0f}) {
        ali.Click("voiceBar/speed");
        EXPECT_EQ(ali.App.Chat.Player.Speed(), speed);
    }
    ali.Click("voiceBar/seek");
    ali.SavePicture("chat-voice");
    ali.Click("voiceBar/playPause");
    EXPECT_TRUE(ali.App.Chat.Player.IsPaused());
    ali.Click("voiceBar/stop");
    ali.WaitForGone("voiceBar");

    sara.Press("mic");
    // Sliding up locks the recording: the release then neither sends nor cancels it.
    sara.MoveBy({0, -170});
    sara.Release();
    sara.WaitFor("LockedCancel");
    sara.SavePicture("chat-recording-locked");
    sara.App.ChatScreens.List.OpenGroup("group", "گروه");
    EXPECT_FALSE(sara.App.Chat.Recorder.IsRecording())
        << "a locked recording must not follow into another conversation";
}

TEST(SendFailure, NamesTheSizeAndTheCause) {
    // One byte short of 1024 * 1024 is still counted in kilobytes, and 1023.999 is rounded up to
    // 1024. The next size is 1.5 * 1024 * 1024.
    EXPECT_EQ(FormatSize(1'048'575), "۱۰۲۴ کیلوبایت");
    EXPECT_EQ(FormatSize(1'572'864), "۱.۵ مگابایت");
    // The same cause gives two texts: with false as the last argument the connection is said to be
    // down, with true to be slow.
    EXPECT_NE(BuildSendFailMessage(MediaKind::Image, 4096, "timeout", false).find("برقرار نیست"), std::string::npos);
    EXPECT_NE(BuildSendFailMessage(MediaKind::Voice, 4096, "timeout", true).find("اتصال کند"), std::string::npos);
}

}  // namespace
}  // namespace pelmix::chat
