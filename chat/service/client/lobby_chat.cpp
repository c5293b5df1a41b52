/*
 * Runs a text chat panel on top of the chat client's connection. Connect subscribes to the
 * client's events, and their handlers file the incoming lines by channel, public and private ones
 * apart. Typed text goes through SendChatMessage, which either runs a backslash command or hands
 * the text to the client. ShowChannel renders the selected channel's lines into one string, and
 * Changed tells the panel to draw again. The handlers of channels and messages ignore what arrives
 * until OnConnected has run, so the login has to come first.
 */
#include "chat/service/client/lobby_chat.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::chat {
namespace {

// The index is the number that the user types after "\state", so the order has to match the list
// of states in HelpText. SetState reads the array without a range check; RunCommand makes that
// check before it calls.
constexpr std::string_view StateNames[] = {"Offline",        "Invisible",         "Online", "Away",
                                           "Do not disturb", "Looking For Group", "Playing"};
// The index of "Online" in StateNames, which has to move along with that entry.
constexpr int OnlineState = 2;

// The channel's text is drawn as the labels' markup: what people write is shown as written, never as markup.
std::string Escaped(std::string_view text) {
    std::string escaped;
    // One pass over the characters, so the ampersand of an entity just written is not escaped
    // again: "<b>" becomes "&lt;b&gt;". The bytes of non-ASCII UTF-8 characters match none of the
    // three cases and pass unchanged.
    for (const char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '>') {
            escaped += "&gt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Splits once at the first space, or at the first space or comma.
std::pair<std::string, std::string> SplitOnce(std::string_view text, std::string_view separators = " ") {
    // With the separators " ,", the text "3, back soon" is cut at the comma, and Trim takes the
    // space that is left: "3" and "back soon". A text without a separator comes back whole, with
    // an empty second half.
    const size_t at = text.find_first_of(separators);
    if (at == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, at)), Trim(text.substr(at + 1))};
}

// Commas count as spaces and blank pieces are dropped, so "a, b" gives two words. A text of
// separators alone gives none, which RunCommand takes for a missing argument.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (std::string& word : Split(ReplaceAll(text, ",", " "), " ")) {
        if (!IsBlank(word)) words.push_back(Trim(word));
    }
    return words;
}

// Each line keeps its own direction inside a panel that reads right to left: English stays as it is written.
std::string Isolated(std::string_view text) {
    // U+2068 opens an isolate that takes its direction from its first strong character, and U+2069
    // closes it. Without the closing mark the text that follows would stay inside the isolate.
    return "\u2068" + std::string(text) + "\u2069";
}

// The argument is escaped because "<state> <message>" would otherwise be read as tags. The name
// and the description go in as they are, so they must hold no markup characters.
std::string Command(std::string_view name, std::string_view argument, std::string_view what) {
    std::string block = "<color=#E07B00>" + std::string(name) + "</color>";
    if (!argument.empty()) block += " <color=green>" + Escaped(argument) + "</color>";
    return Isolated(block) + "\n" + Isolated(what) + "\n\n";
}

}  // namespace

const std::string zv_LobbyChat::HelpText =
    Isolated("<b>Chat help</b>") + "\n\n" + Command("\\help", "", "Shows this help.") +
    Command("\\state", "<state> <message>", "Sets your state, with an optional message.") +
    Command("\\subscribe or \\s", "<channel> <channel>", "Enters the channels.") +
    Command("\\unsubscribe or \\u", "<channel> <channel>", "Leaves the channels.") +
    Command("\\join or \\j", "<channel>", "Shows the channel, entering it when you are not in it.") +
    Command("\\msg", "<user> <message>", "Sends a private message to a friend.") +
    Command("\\clear", "", "Clears the channel's lines.") +
    Isolated("States: 0 Offline, 1 Invisible, 2 Online, 3 Away, 4 Do not disturb, 5 Looking For Group, 6 Playing.") +
    "\n" + Isolated("\\clear closes a private chat.");

// The client is held by reference, so it has to outlive this object.
zv_LobbyChat::zv_LobbyChat(ChatClient& client, std::vector<std::string> channelsToJoinOnConnect,
                           int historyLengthToFetch)
    : ChannelsToJoinOnConnect(std::move(channelsToJoinOnConnect)),
      HistoryLengthToFetch(historyLengthToFetch),
      _client(client) {}

// The handlers are in place before the check for a login that has already happened, so the
// channels that OnConnected enters find them listening. A connection without a user id does not
// count as signed in; LoggedIn then does the rest.
void zv_LobbyChat::Connect() {
    if (_connected) return;
    _subscriptions += _client.LoggedIn.Subscribe([this] { OnConnected(); });
    _subscriptions += _client.LobbyChannelChanged.Subscribe([this](const auto& state) { OnChannelState(state); });
    _subscriptions += _client.LobbyLineReceived.Subscribe([this](const LobbyLine& line) { OnLine(line); });
    _subscriptions += _client.ChatMessageReceived.Subscribe([this](const ChatMessage& m) { OnPrivateMessage(m); });
    // The app's chat is usually signed in already; otherwise its login connects this too.
    if (_client.Network.IsConnected() && !_client.MyUserId.empty()) OnConnected();
}

void zv_LobbyChat::Disconnect() {
    // The channels are left while _publicOrder still names them, and only over a live connection.
    if (_connected && _client.Network.IsConnected()) {
        for (const std::string& channel : _publicOrder) _client.LeaveLobbyChannel(channel);
    }
    // The handlers go before the lists are emptied, so no later report can fill them again. The
    // private conversations stay, and so does the selected name, which may now belong to no
    // channel; OnChannelState copes with that.
    _subscriptions.Clear();
    _connected = false;
    _publicOrder.clear();
    _public.clear();
    Log("Lobby chat disconnected");
    Changed();
}

void zv_LobbyChat::OnConnected() {
    // OnChannelState and OnLine drop what they get while this is false, so it is set before the
    // channels are entered.
    _connected = true;
    if (!ChannelsToJoinOnConnect.empty()) Subscribe(ChannelsToJoinOnConnect);
    UserIdText = "Connected as " + (NickName.empty() ? _client.MyUsername : NickName);
    ChatPanelShown = true;
    SetState(OnlineState);
    ChannelText = ToUpper(selectedChannelName);
    ChatButtonShown = true;
    Log("Lobby Chat connected");
    Changed();
}

void zv_LobbyChat::SetShow() {
    isShow = !isShow;
    Changed();
}

std::vector<std::string> zv_LobbyChat::Channels() const {
    std::vector<std::string> channels = _publicOrder;
    // The map yields the private channels sorted by name, not by when they began.
    for (const auto& [name, lines] : _private) channels.push_back(name);
    return channels;
}

// A public channel wins over a private one of the same name. The pointer leads into a map, so it
// survives the adding of other channels but not the erasing of its own.
std::vector<zv_LobbyChat::Line>* zv_LobbyChat::Find(const std::string& name) {
    if (const auto found = _public.find(name); found != _public.end()) return &found->second;
    if (const auto found = _private.find(name); found != _private.end()) return &found->second;
    return nullptr;
}

void zv_LobbyChat::Log(std::string line) {
    // Before "::" the compiler looks for types and namespaces only, so this reaches the logger and
    // not this method. It has to come before the move below, which empties the line.
    Log::Info("[LobbyChat] {}", line);
    LogLines.push_back(std::move(line));
}

// Sending.

void zv_LobbyChat::SendChatMessage(const std::string& text) {
    if (text.empty()) return;
    // Sends 2048 zeros to the user himself, which SendPrivate allows without a friendship, and
    // then goes on below as an ordinary line.
    if (text == "test") SendPrivate(_client.MyUserId, std::string(TestLength, '0'));
    if (text.starts_with('\\') && RunCommand(text)) return;
    // A mistyped command stops here, so that "\mgs ali hi" is not sent to the channel for others
    // to read.
    if (text.starts_with('\\')) return;
    if (_private.contains(selectedChannelName)) {
        // The name is "me:friend", so what follows the first colon is the friend's id: "me:ali"
        // gives "ali". This relies on the user's own id holding no colon.
        return SendPrivate(selectedChannelName.substr(selectedChannelName.find(':') + 1), text);
    }
    if (_public.contains(selectedChannelName)) _client.SendLobbyLine(selectedChannelName, text, NickName);
}

// True when the text was a command that ran; false when it was an invalid one, which is logged.
bool zv_LobbyChat::RunCommand(const std::string& text) {
    const auto [command, argument] = SplitOnce(text);
    // "\help" matches no row below, so the invalid-command line follows it.
    if (command == "\\help") PostHelpToCurrentChannel();
    // A command that lacks the words it needs, or a state out of range, matches no returning
    // branch and reaches the invalid-command line at the end.
    if (command == "\\state") {
        const auto [number, message] = SplitOnce(argument, " ,");
        int state = -1;
        // Two digits at most keep std::stoi from overflowing; the comparison with the array's size
        // then turns away 7 to 99. "\state 3, lunch" sets "Away" and logs "i am state 3 lunch".
        const bool whole = IsAsciiDigits(number) && number.size() < 3;
        if (whole) state = std::stoi(number);
        if (whole && state < static_cast<int>(std::size(StateNames))) {
            SetState(state);
            Log("i am state " + std::to_string(state) + (message.empty() ? "" : " " + message));
            Changed();
            return true;
        }
    } else if ((command == "\\subscribe" || command == "\\s") && !Words(argument).empty()) {
        Subscribe(Words(argument));
        return true;
    } else if ((command == "\\unsubscribe" || command == "\\u") && !Words(argument).empty()) {
        Unsubscribe(Words(argument));
        return true;
    } else if (command == "\\clear") {
        Clear();
        return true;
    } else if (command == "\\msg" && !argument.empty()) {
        const auto [user, message] = SplitOnce(argument, " ,");
        if (!message.empty()) SendPrivate(user, message);
        return true;
    } else if ((command == "\\join" || command == "\\j") && !Words(argument).empty()) {
        const std::string channel = Words(argument).front();
        // Find knows the private conversations too, so "\join me:ali" switches to that one instead
        // of entering a public channel.
        if (Find(channel)) {
            ShowChannel(channel);
        } else {
            Subscribe({channel});
        }
        return true;
    }
    Log("The command '" + command + "' is invalid.");
    return false;
}

void zv_LobbyChat::SendPrivate(const std::string& userId, const std::string& text) {
    // The friend gate holds: private lines go to friends only, and to oneself.
    if (userId != _client.MyUserId && !_client.CanChatWith(userId)) {
        // The refusal is a local line from the bot. With no channel selected it ends up in the log
        // alone.
        AddMessageToSelectedChannel("Private messages go to friends only.");
        return;
    }
    _client.SendChat(_client.NewMessage(text, false, userId));
}

void zv_LobbyChat::Subscribe(const std::vector<std::string>& channels) {
    for (const std::string& channel : channels) _client.EnterLobbyChannel(channel, HistoryLengthToFetch);
}

void zv_LobbyChat::Unsubscribe(const std::vector<std::string>& channels) {
    for (const std::string& channel : channels) {
        if (!_public.contains(channel)) {
            Log("Can't unsubscribe from channel '" + channel + "' because you are currently not subscribed to it.");
            continue;
        }
        // This only asks: the channel keeps its tab and its lines until OnChannelState reports
        // that it was left.
        _client.LeaveLobbyChannel(channel);
    }
}

void zv_LobbyChat::Clear() {
    // A private conversation is removed together with its tab, and the friend's next message
    // starts a new one. With the public channels "a" and "b", clearing "me:ali" shows "a". A
    // public channel keeps its tab and loses its lines.
    if (_private.erase(selectedChannelName)) {
        selectedChannelName.clear();
        if (!_publicOrder.empty()) ShowChannel(_publicOrder.front());
    } else if (auto* lines = Find(selectedChannelName)) {
        lines->clear();
        ShowChannel(selectedChannelName);
    }
    Changed();
}

void zv_LobbyChat::SetState(int state) {
    StateText = std::string(StateNames[state]);
}

// What the panel shows.

void zv_LobbyChat::PostHelpToCurrentChannel() {
    // Goes into the rendered text and not into the channel's lines, so it works with no channel
    // selected and vanishes at the next ShowChannel.
    CurrentChannelText += HelpText;
    Changed();
}

void zv_LobbyChat::ShowChannel(const std::string& name) {
    if (name.empty()) return;
    const auto* lines = Find(name);
    // Returns before the selection changes, so an unknown name leaves the shown channel as it is.
    if (!lines) return Log("ShowChannel failed to find channel: " + name);
    selectedChannelName = name;
    ChannelText = ToUpper(name);
    CurrentChannelText.clear();
    // Lines are stored as they were written and escaped here, at drawing, so rendering them again
    // never escapes them twice.
    for (const Line& line : *lines) {
        if (!CurrentChannelText.empty()) CurrentChannelText += "\n";
        CurrentChannelText += "<b>" + Isolated(Escaped(line.Sender)) + ":</b> " + Isolated(Escaped(line.Text));
    }
    Changed();
}

void zv_LobbyChat::AddMessageToSelectedChannel(const std::string& message) {
    auto* lines = Find(selectedChannelName);
    if (!lines) return Log("AddMessageToSelectedChannel failed to find channel: " + selectedChannelName);
    lines->push_back({std::string(BotSender), message});
    ShowChannel(selectedChannelName);
}

// What the chat server says.

void zv_LobbyChat::OnChannelState(const Packet_LobbyChannelState& state) {
    if (!_connected) return;
    if (state.Entered) {
        auto& lines = _public[state.Channel];
        // The history replaces the lines held so far; otherwise entering a channel again after a
        // new login would show them twice.
        lines.clear();
        for (const LobbyLine& line : state.History) lines.push_back({line.FromName, line.Text});
        if (std::ranges::find(_publicOrder, state.Channel) == _publicOrder.end()) {
            // Entering says nothing in the player's name: his name stands only on the lines that he sends.
            _publicOrder.push_back(state.Channel);
        }
        // The first channel entered is shown, and so is one that arrives while the selected name
        // belongs to no channel, as after a Disconnect. Otherwise the selection stays: with "a"
        // shown, entering "b" adds a tab and draws "a" again.
        if (selectedChannelName.empty() || !Find(selectedChannelName)) return ShowChannel(state.Channel);
        return ShowChannel(selectedChannelName);
    }
    if (!_public.erase(state.Channel)) return;
    std::erase(_publicOrder, state.Channel);
    Log("Unsubscribed from channel '" + state.Channel + "'.");
    if (selectedChannelName == state.Channel) {
        // Emptied before the next channel is looked for, so the panel is left blank when this was
        // the last public one.
        selectedChannelName.clear();
        CurrentChannelText.clear();
        ChannelText.clear();
        if (!_publicOrder.empty()) ShowChannel(_publicOrder.front());
    }
    Changed();
}

void zv_LobbyChat::OnLine(const LobbyLine& line) {
    const auto found = _public.find(line.Channel);
    if (!_connected || found == _public.end()) return;
    found->second.push_back({line.FromName, line.Text});
    // A line for another channel is just stored; it is drawn when that channel is shown.
    if (line.Channel == selectedChannelName) ShowChannel(line.Channel);
}

void zv_LobbyChat::OnPrivateMessage(const ChatMessage& message) {
    if (!_connected || message.IsGroupMessage || message.Action != ChatAction::Send) return;
    const bool mine = message.FromUserId == _client.MyUserId;
    // Both directions are filed under the other person: a line from "me" to "ali" and one from
    // "ali" to "me" land in "me:ali". A message to oneself lands in "me:me".
    const std::string other = mine ? message.ToUserId.Str() : message.FromUserId.Str();
    const std::string channel = PrivateChannelOf(other);
    const std::string sender = mine ? _client.MyUsername : _client.GetName(other);
    _private[channel].push_back({sender, message.Text.Str()});
    if (channel == selectedChannelName) ShowChannel(channel);
    // Needed for a conversation that is not selected too, because its first message adds a tab.
    Changed();
}

}  // namespace pelmix::chat
