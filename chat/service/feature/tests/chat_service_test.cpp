/*
 * Runs the app for several players at once and checks the chat from end to end. The tests let one
 * player act and then wait, with Await or WaitFor, until the effect shows on the other side; the
 * answers come through events, so an expectation placed before such a wait could read an old
 * state. Handlers write to locals of the test, so their subscriptions are locals too and end with
 * them.
 */
#include <gmock/gmock.h>

#include <QPainter>

#include "apps/testbed/chat_app.h"
#include "chat/service/pictures/media_util.h"
#include "chat/service/voice/voice_clips.h"
#include "platform/files/file_picker.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

struct WholeApp : testing::Test, ChatApp {
    // Uploads the file as the screens do, sends it to the other player, and gives what he downloads.
    std::string SendFile(TestPlayer& from, TestPlayer& to, const std::string& bytes, MediaKind kind) {
        ChatService& sender = from.App.Chat;
        ChatService& receiver = to.App.Chat;
        std::optional<std::string> received;
        // Listens before the upload starts, so the message cannot arrive unheard.
        const Subscription listening = receiver.Client.ChatMessageReceived.Subscribe([&](const ChatMessage& message) {
            receiver.Media.Resolve(message.MediaId, [&](const std::string& base64) { received = base64; });
        });
        // The message is sent from the handler because its media id is not known before.
        sender.Media.Upload(ToBase64(bytes), "", kind, [&](const std::string& mediaId, const std::string&) {
            ChatMessage message = sender.Client.NewMessage("", false, to.Id());
            message.Media = kind;
            message.MediaId = mediaId;
            sender.Client.SendChat(message);
        });
        Await([&] { return received.has_value(); }, "the file");
        return FromBase64(*received).value();
    }
};

// Answers inside the call with the path set beforehand, so no dialog opens. A request for a save
// path is never answered.
struct FixedPicker final : IFilePicker {
    void PickFile(const std::string&, const std::vector<std::string>&, Answer answer) override { answer(Path); }
    void PickSavePath(const std::string&, Answer) override {}

    std::filesystem::path Path;
};

TEST_F(WholeApp, TheChatSignsInUnaidedAndAFriendsMessageWaitsForTheNextStart) {
    TestPlayer& sara = Join("سارا");
    TestPlayer& ali = Join("علی");
    MakeFriends(sara, ali);
    const std::string aliId = ali.Id();
    Close(ali);
    bool stored = false;
    // The echo shows that the server has the message; stopping it sooner could lose the message
    // before it was stored.
    const Subscription echo = sara.App.Chat.Client.ChatMessageReceived.Subscribe([&](auto&) { stored = true; });
    sara.App.Chat.Client.SendChat(sara.App.Chat.Client.NewMessage("سلام", false, aliId));
    Await([&] { return stored; }, "the server's copy");

    ChatServer.Stop();
    // Without this wait the last check could find her still logged in from before the stop.
    Await([&] { return !sara.App.Chat.Hub.IsLoggedIn(); }, "the loss of the chat server");
    ChatServer.Start();
    // His gate has to know his friends by the time it settles, or it would clear the conversation.
    ChatClient& again = Open("علی").App.Chat.Client;
    Await([&] { return again.TotalUnread() == 1 && sara.App.Chat.Hub.IsLoggedIn(); }, "the unread message");
}

TEST_F(WholeApp, APhotoAndASecondOfSpeechArriveAsTheyWereSent) {
    TestPlayer& sara = Join("سارا");
    TestPlayer& ali = Join("علی");
    MakeFriends(sara, ali);

    // Larger than the 2048 given to the picker, so the picture has to shrink: 4000 by 3000 times
    // 0.32 is the 1280 by 960 expected below, with the proportions kept.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter(&photo).fillRect(photo.rect(), QGradient::SunnyMorning);
    FixedPicker gallery;
    gallery.Path = Folder / "photo.jpg";
    photo.save(ToQt(gallery.Path.string()));
    std::string jpeg;
    ImagePicker(gallery).PickImage(
        [&](const QImage& picked) {
            jpeg = MediaUtil::EncodeImageProgressive(picked, MediaUtil::MaxUploadRawBytes).Jpeg;
        },
        2048);
    // Compared as a bool, so that a failure does not print the whole file.
    EXPECT_TRUE(SendFile(sara, ali, jpeg, MediaKind::Image) == jpeg);
    EXPECT_EQ(MediaUtil::DecodeImage(jpeg).size(), QSize(1280, 960));

    std::optional<bool> recognised;
    const Subscription acks = ali.App.Chat.Client.MediaUploadAcked.Subscribe(
        [&](const Packet_MediaUploadAck& ack) { recognised = ack.AlreadyExisted; });
    // He has downloaded this picture but never uploaded it, so his own table of hashes does not
    // know it. The upload therefore reaches the server, which has to recognise the content.
    ali.App.Chat.Media.Upload(ToBase64(jpeg), "image/jpeg", MediaKind::Image, [](auto&, auto&) {});
    Await([&] { return recognised.has_value(); }, "the second upload");
    EXPECT_TRUE(*recognised);

    VoiceRecorder& recorder = sara.App.Chat.Recorder;
    // With the limit at one second the clip can be expected to last exactly 1, however late the
    // wait below notices.
    recorder.MaxSeconds = 1;
    recorder.StartRecording();
    Await([&] { return recorder.RecordingSeconds() >= 1; }, "a second of sound");
    const std::string heard = SendFile(sara, ali, recorder.StopAndEncode().value().Voice.Bytes, MediaKind::Voice);
    ali.App.Chat.Player.Toggle(1, MediaUtil::DecodeVoiceClip(ToBase64(heard), "audio/ogg"));
    EXPECT_DOUBLE_EQ(ali.App.Chat.Player.ClipLength(), 1);
}

TEST_F(WholeApp, RoomChatWorksWhileTheChatServerIsDown) {
    ChatServer.Stop();
    TestPlayer& sara = TestApp::Join("سارا");
    TestPlayer& ali = TestApp::Join("علی");
    sara.Client.SendDataToServer(Net_primaryRoom{
        .roomName = "اتاق", .roomType = "hokm", .Modir = sara.Id(), .Roomid = "1", .PlayerGameCapacity = 4});
    // The room has to exist before the second player can be added to it.
    Await([&] { return sara.Client.MyRoomUser(); }, "the room");
    ali.Client.SendDataToServer(
        Net_UpdateRoom{.ActionType = RoomActionType::AddToRoom, .Profile = ali.Client.MyProfile, .roomid = "1"});
    Await([&] { return ali.Client.MyRoomUser(); }, "the second member");

    InGameChatManager& hers = sara.App.Chat.RoomChat;
    InGameChatManager& his = ali.App.Chat.RoomChat;
    sara.Client.InGameChat().SendText("سلام");
    Await([&] { return !his.History().empty(); }, "her line");
    // A copy of the received line, turned into a reaction to it: the line's other fields stay, and
    // the action, the reacting player and the sign are filled in.
    ChatMessage reaction = his.History()[0];
    EXPECT_EQ(reaction.SenderName, "سارا");
    reaction.Action = ChatAction::AddReaction;
    reaction.ReactorId = ali.Id();
    SetReaction(reaction, ali.Id(), "❤");
    his.SendInGame(reaction, "1");
    Await([&] { return !hers.History().at(0).Reactions.empty(); }, "his reaction");
    EXPECT_EQ(hers.GameTitle(), sara.Client.GameBankShoter("hokm")->Name);
}

TEST_F(WholeApp, TheDeveloperPanelCreatesJoinsAndPostsToAGroup) {
    // Joined before the Developer setting is turned on, so this player must not see the panel.
    EXPECT_FALSE(Join("مهمان").IsShown("chatHarness"));
    Settings.Client.Developer = true;
    TestPlayer& sara = Join("سارا");
    sara.Click("chatHarness/Join");
    sara.WaitFor("log/~GroupId برای Join خالی است");
    sara.Click("chatHarness/Create");
    // The panel copies the id before it logs this line, so the clipboard holds it once the wait
    // ends.
    sara.WaitFor("log/~GROUP CREATED");

    TestPlayer& ali = Join("علی");
    ali.Type("joinGroupId", ToQt(sara.Device.Clipboard));
    ali.Click("chatHarness/Join");
    // There is no wait for the join's answer: until it comes, ChosenGroupId falls back on the
    // typed id.
    ali.Click("groupSend");
    sara.WaitFor("log/~Msg[Send] group " + ToQt(sara.Device.Clipboard));
    sara.SavePicture("chat-developer-panel");

    ali.Resize(360, 640);
    ali.SavePicture("chat-developer-panel-small");
    ali.Key(Qt::Key_F1);
    ali.WaitForGone("chatHarness/panel");
}

}  // namespace
}  // namespace pelmix::chat
