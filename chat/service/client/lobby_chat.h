// The shooter lobby's text chat over the app's chat connection: the lobby's public channels, private lines to friends
// through the chat's friend gate, and a few backslash commands. It keeps the texts that its panel shows; the panel
// (chat/screens/lobby) only draws them. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chat/service/client/chat_client.h"

namespace pelmix::chat {

class zv_LobbyChat {
public:
    static constexpr int TestLength = 2048;
    static constexpr std::string_view BotSender = "Bot";
    static const std::string HelpText;

    // The client's user is the app's signed-in user, as the chat server took him from his ticket.
    zv_LobbyChat(ChatClient& client, std::vector<std::string> channelsToJoinOnConnect, int historyLengthToFetch = 20);

    // The lobby connects the chat once it is connected itself and disconnects it before a match.
    void Connect();
    void Disconnect();
    bool isConnected() const { return _connected; }

    void SetShow();
    void SendChatMessage(const std::string& text);
    void PostHelpToCurrentChannel();
    void ShowChannel(const std::string& name);
    void AddMessageToSelectedChannel(const std::string& message);

    // What the panel shows.
    std::vector<std::string> ChannelsToJoinOnConnect;
    int HistoryLengthToFetch = 20;
    std::string selectedChannelName;
    // The name that the player goes by in the lobby, which his lines carry; his app's name while it is empty.
    std::string NickName;
    bool ShowState = true;
    bool isShow = false;
    bool ChatPanelShown = false;
    bool ChatButtonShown = false;
    std::string UserIdText;
    std::string StateText;
    std::string ChannelText;
    std::string CurrentChannelText;
    // The tabs: public channels in the order entered, then private ones ("me:friend").
    std::vector<std::string> Channels() const;
    bool IsPrivateChannel(const std::string& name) const { return _private.contains(name); }

    // Something that the panel shows has changed.
    Event<> Changed;
    // The lines that the Part's panel logs, kept for the panel's tests and the developer's log.
    std::vector<std::string> LogLines;

private:
    struct Line {
        std::string Sender;
        std::string Text;
    };

    void OnConnected();
    void OnChannelState(const Packet_LobbyChannelState& state);
    void OnLine(const LobbyLine& line);
    void OnPrivateMessage(const ChatMessage& message);
    bool RunCommand(const std::string& text);
    void SendPrivate(const std::string& userId, const std::string& text);
    void Subscribe(const std::vector<std::string>& channels);
    void Unsubscribe(const std::vector<std::string>& channels);
    void Clear();
    void SetState(int state);
    void Log(std::string line);
    std::vector<Line>* Find(const std::string& name);
    std::string PrivateChannelOf(const std::string& userId) const { return _client.MyUserId + ":" + userId; }

    ChatClient& _client;
    bool _connected = false;
    std::vector<std::string> _publicOrder;
    std::map<std::string, std::vector<Line>> _public;
    std::map<std::string, std::vector<Line>> _private;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
