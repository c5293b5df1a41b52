/*
 * Runs the chat server with settings from the command line. Declare ties the options to _chat and
 * _bot; Run checks them, makes the server, announces its address and sleeps until the stop signal.
 * The checks come before the server is made, so a bad setting ends the program before anything is
 * announced.
 */
#include "apps/server/games/hosted_games.h"
#include "apps/server/role.h"
#include "chat/service/server/chat_server.h"
#include "platform/async/system_clock.h"
#include "platform/log/log_helper.h"
#include "protocol/ticket/ticket.h"

namespace pelmix {
namespace {

class ChatRole final : public Role {
public:
    void Declare(CommandLine& settings) override {
        // The games' channels go in before --lobby-channel is tied to the same list, so they are
        // what the server gets when that option is not given.
        _chat.LobbyChannelNames = HostedLobbyChannels();
        DeclareAddress(settings, _chat.Bind, _chat.Port);
        settings.Add("--connection-key", _chat.ConnectionKey, "The key that clients must present");
        settings.Add("--max-peers", _chat.MaxPeers, "The most connections at one time");
        settings.Add("--data-dir", _chat.DataFolder, "Where pictures and voice messages are kept");
        settings.Add("--database", _chat.ConnectionString,
                     "Host=...;Port=...;Username=...;Database=... (give a password in PGPASSWORD)",
                     "PELMIX_CHAT_DATABASE");
        DeclareTicketSecret(settings, _chat.TicketSecret);

        settings.Add("--page-size", _chat.Limits.PageSize, "Messages in one page of a history");
        settings.Add("--max-private-history", _chat.Limits.MaxPrivateHistory,
                     "Messages kept of a private conversation");
        settings.Add("--max-group-history", _chat.Limits.MaxGroupHistory, "Messages kept of a group");
        settings.Add("--max-media-bytes", _chat.Limits.MaxMediaBytes, "The largest file, in base64 characters");
        settings.Add("--max-voice-ms", _chat.Limits.MaxVoiceMs, "The longest voice message");
        settings.Add("--lobby-channel", _chat.LobbyChannelNames, "A public channel of the shooter's lobby");

        settings.Add("--bot-user", _bot.YourUserId, "Runs the test bot, which gives this user fake friends and groups");
        settings.Add("--bot-friend", _bot.Friends, "The user id of a fake friend");
        settings.Add("--bot-group", _bot.GroupNames, "The name of a test group");
        settings.Add("--bot-reply-delay", _bot.ReplyDelay, "Seconds before the bot answers");
        settings.Add("--bot-presence-interval", _bot.PresenceInterval,
                     "Seconds between the bot's online announcements");
        settings.Add("--bot-group-replies", _bot.GroupRepliesPerMessage, "How many friends answer a group message");
    }

    void Run(const StopSignal& stop) override {
        RequireSecret(_chat.TicketSecret, TicketSecretVariable);
        if (_chat.Limits.PageSize < 1) throw Error("--page-size must be at least 1");
        // Checked whether or not a bot is wanted, so 0 ends the role even without --bot-user.
        if (_bot.PresenceInterval <= 0) throw Error("--bot-presence-interval must be above 0");
        // The bot's settings reach the server only when a user is named for it; otherwise the
        // other --bot options have no effect. This has to come before the server is given _chat.
        if (!_bot.YourUserId.empty()) _chat.Bot = _bot;

        // Stands before the server, which uses it, so that it is destroyed after it.
        SystemClock clock;
        chat::ChatServer server(_chat, clock, Random::FromEntropy());
        AnnounceReady("chat", fmt::format("{}:{}", _chat.Bind, server.Port()));
        stop.Wait();
        // A false result means that data was left unsaved; the exception turns that into exit
        // status 1.
        if (!server.Stop()) throw Error("Some changes could not be saved to the database");
    }

    LogLevel DefaultLogLevel() const override { return LogLevel::Error; }

private:
    chat::ChatServerSettings _chat;
    chat::TestBotSettings _bot{.YourUserId = ""};
};

}  // namespace

std::unique_ptr<Role> MakeChatRole() {
    return std::make_unique<ChatRole>();
}

}  // namespace pelmix
