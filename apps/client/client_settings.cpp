/*
 * Ties the command line's flags to the settings that the app is built from. Declare hands over the
 * fields that the flags fill; the caller then parses the line, reads the public fields directly,
 * and asks ForApp for a finished copy of the rest. The store's name and the friend switch wait in
 * private fields until ForApp turns them into their final form. Since parsing writes into these
 * fields, the object has to stay where it is from Declare until the parse is over.
 */
#include "apps/client/client_settings.h"

#include <QStandardPaths>

#include "platform/log/log_helper.h"
#include "platform/program/command_line.h"
#include "protocol/lite_net_client.h"

namespace pelmix {

// Runs before the parse, so whatever a field holds when it is added here is what stays if its flag
// is not given.
void ClientSettings::Declare(CommandLine& line) {
    ClientConfig& client = _app.Client;
    // The generic location carries no application name, so the path can be asked for before Main
    // has created the Qt application.
    client.DataPath = ToStd(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/pelmix");
    line.Add("--data-dir", client.DataPath, "Holds the device id, and so the account, and the settings");
    line.Add(
        "--client-id", client.ShooterClientId,
        "The shooter's client id, which its nick and stored choices carry; a \".clone\" in the data folder makes one");
    line.Add("--log-level", Level, "The least level that is logged");
    line.Add("--developer", client.Developer, "Show the developer's controls");
    // Kept in the negative, as a switch that starts out false; ForApp inverts it into the chat's
    // FriendGateEnabled.
    line.Add("--no-friend-gate", _noFriendGate, "Chat privately with anybody, such as the test bot's fake friends");
    line.Add("--room", client.DeepLinkID, "The id of a room to open after signing in");
    line.Add("--title", _app.WindowTitle, "The window's title");
    line.Add("--window-place", WindowPlace, "1, 2, 3…: stand the window in a row with those of other clients");
    // Counts only beside a --window-place above 0: with `--windows 3` alone the place stays 0, and
    // the window is laid out as a single one.
    line.Add("--windows", WindowCount, "How many clients stand their windows together, so that none covers another");
    line.Add("--microphone-file", MicrophoneFile, "A sound file that is heard in place of the microphone");
    line.Add("--speaker-file", SpeakerFile,
             "A file that gets what the speaker would play, as raw 32-bit float stereo samples at 48 kHz");
    DeclareServers(line);
    DeclareBuild(line);
    DeclareDeveloperPage(line);
}

void ClientSettings::DeclareServers(CommandLine& line) {
    ServerData& server = _app.Client.serverData;
    server.ServerPort = DefaultAppPort;
    _app.Client.ConnectionKey = DefaultConnectionKey;
    line.Add("--server", server.server_Local_IP, "The app server's address");
    line.Add("--vps-server", server.server_VPS_IP, "A second address of the app server");
    line.Add("--vps", server.ConnectToVps, "Connect to the second address");
    line.Add("--port", server.ServerPort, "The app server's port");
    line.Add("--connection-key", _app.Client.ConnectionKey, "The text that the app server expects");
    line.Add("--pictures", server.server_Media_IP, "HOST:PORT of the picture server");
    line.Add("--chat-server", _app.Chat.Server.ChatServerIp, "The chat server's address, when not the app server's");
    line.Add("--chat-port", _app.Chat.Server.ChatServerPort, "The chat server's port");
    line.Add("--chat-connection-key", _app.Chat.ConnectionKey, "The text that the chat server expects");
    line.Add("--shooter-accounts", _app.ShooterAccounts, "The shooter's account server (http://HOST:PORT)");
    line.Add("--shooter-master", _app.ShooterMaster, "HOST:PORT of the shooter's master, whose rooms its lobby lists");
}

void ClientSettings::DeclareBuild(CommandLine& line) {
    ClientConfig& client = _app.Client;
    // Held as text, so that ForApp can refuse an unknown name with a message that lists the
    // accepted ones.
    line.Add("--store", _store, "Bazar or Myket, whose users sign up by SMS, or GooglePlay, whose users need not");
    line.Add("--app-name", client.AppName, "pelmix or ironwarden");
    line.Add("--owner", client.OwnerId, "The user id of the owner account");
    line.Add("--support-mail", client.SupportMail, "Where the support button writes to");
    line.Add("--store-comment-url", client.StoreCommentUrl, "The store's comment page, without its query");
    line.Add("--download-url", client.DownloadPageUrl, "The app's download page, for invitations");
    line.Add("--help-video-url", client.HelpVideoUrl, "The video that new players are offered");
}

void ClientSettings::DeclareDeveloperPage(CommandLine& line) {
    DeveloperSettings& page = _app.Developer;
    line.Add("--translate-url", page.TranslateUrl, "The translation endpoint of the developer's page");
    line.Add("--test-picture-url", page.TestPictureUrl, "The picture that the developer's page downloads");
    line.Add("--camera-file", page.CameraFile, "A picture that is seen in place of the camera");
    line.AddSecret("demo-password", "PELMIX_DEMO_PASSWORD", page.DemoPassword, "For the developer's encryption sample");
}

// Works on a copy: _app keeps what was parsed, and a second call gives the same result.
ClientAppSettings ClientSettings::ForApp() const {
    const std::optional<StoreType> store = ParseEnum<StoreType>(_store);
    if (!store) throw Error("--store must be Bazar, Myket or GooglePlay");
    ClientAppSettings settings = _app;
    settings.Client.Storetype = *store;
    settings.Chat.FriendGateEnabled = !_noFriendGate;
    const ServerData& server = settings.Client.serverData;
    // Without a chat host of its own, the chat uses whichever address the client connects to: the
    // --vps-server value with --vps, otherwise the --server value. This waits until after the
    // parse because those flags may come in any order. Only the host is derived; the port stays
    // that of --chat-port.
    if (std::string& chatHost = settings.Chat.Server.ChatServerIp; chatHost.empty())
        chatHost = server.ConnectToVps ? server.server_VPS_IP : server.server_Local_IP;
    return settings;
}

}  // namespace pelmix
