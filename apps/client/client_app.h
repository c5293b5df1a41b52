// One whole client: the core, every feature and the window. The program has one; a test may hold a dozen.
#pragma once

#include "apps/client/team_voice_link.h"
#include "chat/screens/chat_screens.h"
#include "chat/screens/cropper/avatar_cropper.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "client/lobby/lobby.h"
#include "client/shell/shell.h"
#include "client/social/social.h"
#include "client/tools/developer_settings.h"
#include "games/mafia/client/editor/room_maker_mafia.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/room_config_panel.h"
#include "games/shooter/table/room_simulator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/file_browser.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/sound_effects.h"
#include "shooter/view/accounts/accounts_entry.h"
#include "voice-music/microphone/mic_engine.h"
#include "voice-music/music/client/room_music.h"
#include "voice-music/voice/feature/room_voice.h"

namespace pelmix {

class DeveloperPage;

struct ClientAppSettings {
    ClientConfig Client;
    DeveloperSettings Developer;
    chat::ChatServiceSettings Chat;
    std::string WindowTitle = "پلمیکس";
    // What the shooter reads, such as its maps and modes for its rooms' match settings; the build's when empty.
    std::filesystem::path ShooterContent;
    // The shooter's account server; none when empty.
    std::string ShooterAccounts;
    // HOST:PORT of the shooter's master that its lobby asks; the shooter's production settings' when empty.
    std::string ShooterMaster;
};

/// They outlive the app.
struct Microphones {
    Microphone& Engine;
    Microphone& Fallback;  ///< For when the engine is switched off or fails.
};

// A feature is a member between the shell and the window. Members end in reverse order, so each may use those above it.
class ClientApp {
public:
    /// Shows the window and starts to connect. Whoever wants to hear it renders `Audio`.
    ClientApp(const ClientAppSettings& settings, ClientEnvironment environment, Microphones microphones);
    /// Logs out.
    ~ClientApp();

    /// The system has suspended the app, or woken it.
    void OnApplicationPause(bool paused);

    Mixer Audio;
    SoundEffects Sounds{Audio};
    AudioSource Cues{Audio};
    ClientCode Client;
    PelmixMicEngine MicEngine;
    FileBrowser Files{Client.GetClock(), Client.GetExecutor()};
    pelmix::Shell Shell{Client};
    pelmix::Lobby Lobby{Client};
    mafia::RoomMakerMafia MafiaRooms{Client, Lobby, Files};
    ZorvRoomConfigPanel ShooterRoomSettings;
    ShooterLobbyPage ShooterLobby;
    std::unique_ptr<ShooterAccountsEntry> ShooterAccounts;  ///< Only with `--shooter-accounts`.
    std::unique_ptr<DeveloperPage> Developer;               ///< Only with `--developer`.
    std::unique_ptr<shooter::IMasterHttp> SimulatorHttp;
    std::unique_ptr<ZORVRoomSimulator> ShooterRoomSimulator;  ///< Only with `--developer`.
    chat::ChatService Chat;
    chat::ChatScreens ChatScreens{Client, Chat, Shell.Home.Tabs};
    chat::AvatarCropper Cropper{Client};
    pelmix::Social Social{Client, Chat.Hub.Clans(), Files, [this](const QImage& photo) { Cropper.OpenPhoto(photo); }};
    RoomVoice Voice;
    AppTeamVoice TeamVoice{Client, Voice};  ///< The shooter's team voice over the app's.
    RoomMusic Music{Client, Lobby.Extras, Audio, Voice.Connection, Files};

    PhoneWindow Window;

private:
    void AddLobbyControls();
    void AddAccountControls();
    void AddShooterAccounts(const ClientAppSettings& settings);
    void AddDeveloperLists();
    void AddDeveloperPage(const DeveloperSettings& settings);

    Subscriptions _subscriptions;
};

}  // namespace pelmix
