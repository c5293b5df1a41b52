// The match's chat as the server passes it on: a line cleaned of tags and breaks, cut to size, stamped with its
// sender and sent to everybody or to his team alone.
#include "shooter/net/match_checks.h"

#include "platform/log/log.h"
#include "platform/text/unicode.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {
namespace {

bool IsTagLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The end of a tag that starts at `at` ("<b>", "</color>", "<size=30>"), or npos when none starts there.
size_t TagEnd(std::string_view text, size_t at) {
    size_t next = at + 1;
    if (next < text.size() && text[next] == '/') ++next;
    if (next >= text.size() || !IsTagLetter(text[next])) return std::string_view::npos;
    const size_t close = text.find_first_of("<>", next);
    if (close == std::string_view::npos || text[close] != '>') return std::string_view::npos;
    return close;
}

}  // namespace

std::string SanitizeChatLine(std::string_view line) {
    const std::string repaired = RepairUtf8(line);
    std::string plain;
    plain.reserve(repaired.size());
    for (size_t i = 0; i < repaired.size(); ++i) {
        if (repaired[i] == '<') {
            if (const size_t end = TagEnd(repaired, i); end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        // Line breaks would make one line look like several, some of them another player's.
        plain.push_back(repaired[i] == '\n' || repaired[i] == '\r' ? ' ' : repaired[i]);
    }
    std::string result;
    size_t at = 0;
    for (size_t count = 0; at < plain.size() && count < MaxChatCharacters; ++count) {
        AppendUtf8(result, NextCodePoint(plain, at));
    }
    return result;
}

void zv_LiteNetTransport::RouteChatLine(const PropertyTable& table, PeerEntry& entry) {
    const int32_t sender = entry.Actor;
    const auto* chat = table.Find("chat");
    if (!chat || !std::holds_alternative<std::string>(*chat)) {
        return Refuse(entry, EventCode::ChatEvent, "a chat line without text");
    }
    const std::string& raw = std::get<std::string>(*chat);
    const std::string line = SanitizeChatLine(raw);
    if (line.empty()) return;
    if (line.size() < raw.size()) Refuse(entry, EventCode::ChatEvent, "a chat line cut to size");
    const auto target = table.ReadInt32("target", 0) == static_cast<int32_t>(MessageTarget::Team) ? MessageTarget::Team
                                                                                                  : MessageTarget::All;
    PropertyTable routed;
    routed.Set("sender", sender);
    routed.Set("target", static_cast<int32_t>(target));
    routed.Set("chat", line);
    if (target == MessageTarget::All) return SendEvent(EventCode::ChatEvent, routed, Delivery::Reliable);
    const PlayerPtr from = _session.RoomState.GetPlayer(sender);
    const std::string team = from ? from->CustomProperties->ReadString(Keys::TeamKey) : std::string();
    if (team.empty() || team == "None") {
        return Refuse(entry, EventCode::ChatEvent, "a team line from a player without a team");
    }
    for (const PlayerPtr& player : _session.RoomState.PlayerList()) {
        if (player->ActorNumber < 2 || player->CustomProperties->ReadString(Keys::TeamKey) != team) continue;
        SendEventToActor(EventCode::ChatEvent, routed, player->ActorNumber, Delivery::Reliable);
    }
    DeliverLocally(EventCode::ChatEvent, routed);
}

}  // namespace pelmix::shooter
