#include "chat/service/feature/chat_service.h"

#include <QStandardPaths>

#include "chat/service/feature/chat_test_harness.h"
#include "client/core/client_code.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::chat {
namespace {

SaveFolders UserFolders(const ClientConfig& config) {
    return {.Pictures = ToStd(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
            .Downloads = ToStd(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
            .AppData = config.DataPath};
}

}  // namespace

ChatService::ChatService(ClientCode& app, const ChatServiceSettings& settings, ChatDevices devices)
    : _lobby(app),
      _network(app.GetExecutor(), settings.ConnectionKey),
      Client(_network, app.GetClock(), app.GetExecutor(), app.GetRandom()),
      Hub(settings.Server, Client, _lobby, app.GetClock(), app.GetExecutor()),
      RoomChat(Client, _lobby),
      Media(Client, app.Config.DataPath / "cache", app.GetClock(), app.GetRandom()),
      Saver(Media, &devices.Files, UserFolders(app.Config), app.GetClock()),
      Picker(devices.Files),
      Player(devices.Sound),
      Recorder(devices.MicEngine, devices.FallbackMicrophone, app.GetClock()),
      _frames(app.Frames().Subscribe([this](double) { Update(); })),
      // The clan, asked for again, comes with him among its members, which puts it first in his list of clans.
      _clanJoined(app.Events.ClanInvitationAccepted.Subscribe(
          [this](const std::string& clanId) { Hub.Clans().RefreshClan(clanId); })) {
    Client.FriendGateEnabled = settings.FriendGateEnabled;
    app.Install(Hub);
    app.Install(RoomChat);
    app.On<Net_GameChatMessage>([this](const Net_GameChatMessage& line) { RoomChat.HandleIncoming(line); });
    app.On<Net_Clan>([this](const Net_Clan& reply) { Hub.Clans().HandleClanData(reply); });
    if (app.Config.Developer) _developerPanel = std::make_unique<ChatTestHarness>(app, Client, Hub);
}

ChatService::~ChatService() = default;

void ChatService::Update() {
    Media.Update();
    Player.Update();
    Recorder.Update();
}

}  // namespace pelmix::chat
