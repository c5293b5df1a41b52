/*
 * Runs chat channels whose members and recent lines are held in memory. The constructor opens the
 * channels from a list of names; a user joins one, receives its recent lines, and from then on
 * gets each line that a member sends. Display names are kept per user and shared by all channels.
 * Names and lines both pass through OneLine before they are stored or sent.
 */
#include "chat/service/server/lobby_channels.h"

#include <algorithm>

#include "platform/async/clock.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"

namespace pelmix::chat {
namespace {

// One line of at most that many characters, with no control character: a line breaks no panel and no log.
std::string OneLine(std::string_view text, std::size_t maxCharacters) {
    // Works on whole code points, so the cut below cannot split a UTF-8 sequence. A control
    // character becomes a space and is not dropped, so "a\nb" turns into "a b" and the words stay
    // apart.
    std::u32string kept;
    for (const char32_t c : ToUtf32(RepairUtf8(text))) {
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
        kept.push_back(control ? U' ' : c);
    }
    std::string line = Trim(ToUtf8(kept));
    const std::u32string characters = ToUtf32(line);
    // Trimmed again because the cut may end on a space: "ab cd" cut to 3 characters is "ab ",
    // which becomes "ab".
    return characters.size() <= maxCharacters ? line : Trim(ToUtf8(characters.substr(0, maxCharacters)));
}

}  // namespace

LobbyChannels::LobbyChannels(ChatNetworkServer& net, const Clock& clock, const std::vector<std::string>& channels)
    : _net(net), _clock(clock) {
    for (const std::string& name : channels) {
        if (!IsBlank(name)) _channels.try_emplace(Trim(name));
    }
    Log::Info("[ChatServer] {} lobby channel(s) open", _channels.size());
}

void LobbyChannels::SetName(const std::string& userId, const std::string& name) {
    const std::string clean = OneLine(name, MaxNameCharacters);
    // A name with nothing visible left falls back to the user id, so a stored name is empty only
    // if the id is.
    _names[userId] = clean.empty() ? userId : clean;
}

void LobbyChannels::Handle(const PeerPtr& peer, const std::string& userId, const Packet_LobbyChannel& request) {
    const auto found = _channels.find(request.Channel);
    // An unknown channel gets the same answer as leaving one: not joined, no history.
    if (found == _channels.end()) return _net.Send(peer, Packet_LobbyChannelState{request.Channel, false, {}});
    Channel& channel = found->second;
    if (request.Op == LobbyOp::Leave) {
        channel.Members.erase(userId);
        return _net.Send(peer, Packet_LobbyChannelState{request.Channel, false, {}});
    }
    channel.Members.insert(userId);
    // The client chooses this number. It is clamped while still signed, so -1 becomes 0 and does
    // not wrap to a huge size; asking for more than is kept yields what there is.
    const std::size_t wanted = std::clamp<std::int64_t>(request.HistoryLength, 0, MaxHistory);
    const std::size_t count = std::min(wanted, channel.History.size());
    _net.Send(peer, Packet_LobbyChannelState{
                        request.Channel,
                        true,
                        {channel.History.end() - static_cast<std::ptrdiff_t>(count), channel.History.end()}});
}

void LobbyChannels::Handle(const std::string& userId, const Packet_LobbyLine& packet) {
    const auto found = _channels.find(packet.Line.Channel);
    // Lines from users who have not joined are dropped without an answer.
    if (found == _channels.end() || !found->second.Members.contains(userId)) return;
    Channel& channel = found->second;
    LobbyLine line;
    line.Channel = found->first;
    line.Text = OneLine(packet.Line.Text, MaxLineCharacters);
    // Comes before SetName, so a line without text does not change the sender's name either.
    if (line.Text.empty()) return;
    // The sender is the connection's user, whatever the packet says; his name is the one he has now, as in private
    // chats, when the line carries it.
    line.FromUserId = userId;
    if (!IsBlank(packet.Line.FromName)) SetName(userId, packet.Line.FromName);
    const auto name = _names.find(userId);
    line.FromName = name == _names.end() ? userId : name->second;
    line.SentUnixMs = _clock.UtcNow().UnixMilliseconds();
    channel.History.push_back(line);
    // One line is added at a time, so removing one is enough to stay within MaxHistory.
    if (channel.History.size() > MaxHistory) channel.History.erase(channel.History.begin());
    // The sender is a member too and receives his own line back, in its cleaned form.
    _net.SendToUsers({channel.Members.begin(), channel.Members.end()}, Packet_LobbyLine{std::move(line)});
}

// The chosen name stays in _names and is used again if the user returns.
void LobbyChannels::LeaveAll(const std::string& userId) {
    for (auto& [name, channel] : _channels) channel.Members.erase(userId);
}

std::size_t LobbyChannels::MembersOf(const std::string& channel) const {
    const auto found = _channels.find(channel);
    return found == _channels.end() ? 0 : found->second.Members.size();
}

}  // namespace pelmix::chat
