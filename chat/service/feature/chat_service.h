// The whole client side of the chat, joined to the app. The chat's screens take everything they need from here.
#pragma once

#include "chat/service/client/in_game_chat_manager.h"
#include "chat/service/client/vod_arav_hub.h"
#include "chat/service/feature/app_lobby.h"
#include "chat/service/feature/chat_service_settings.h"
#include "chat/service/media/media_saver.h"
#include "chat/service/media/media_service.h"
#include "chat/service/pictures/image_picker.h"
#include "chat/service/voice/voice_player.h"
#include "chat/service/voice/voice_recorder.h"

namespace pelmix::chat {

class ChatTestHarness;

// What the chat uses of the machine. All of it outlives the service.
struct ChatDevices {
    Mixer& Sound;
    PelmixMicEngine& MicEngine;
    Microphone& FallbackMicrophone;
    IFilePicker& Files;
};

// Its units are updated on the client's frame tick; screens need not do that.
class ChatService {
    // These come first because the public units are built on them.
    AppLobby _lobby;
    ChatNetworkClient _network;

public:
    ChatService(ClientCode& app, const ChatServiceSettings& settings, ChatDevices devices);
    ~ChatService();

    ChatClient Client;
    VodAravHub Hub;
    InGameChatManager RoomChat;
    MediaService Media;
    MediaSaver Saver;
    ImagePicker Picker;
    VoicePlayer Player;
    VoiceRecorder Recorder;

private:
    void Update();

    std::unique_ptr<ChatTestHarness> _developerPanel;
    Subscription _frames;
    Subscription _clanJoined;
};

}  // namespace pelmix::chat
