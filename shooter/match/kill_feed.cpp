/*
 * Turns kills and notices into property tables, publishes them, and turns received tables back
 * into HUD lines. The Send methods fill a table whose "type" tells OnMessageReceive which fields
 * to read, and Publish picks the network or a direct local call. Lines end up in Show, which keeps
 * a short rolling list. Custom icons are looked up by the kill line's center text, so they must be
 * registered before the line arrives.
 */
#include "shooter/match/kill_feed.h"

#include "shooter/match/match_context.h"
#include "shooter/net/frames.h"
#include "shooter/net/match_checks.h"

namespace pelmix::shooter {
namespace {

// The kinds of line on the wire, under "type".
constexpr int32_t KillType = 0;
constexpr int32_t MessageType = 1;
constexpr int32_t HighlightType = 2;

}  // namespace

void zv_KillFeed::Publish(const PropertyTable& table) {
    auto& context = MatchContextOf(_world);
    // Without a connection the table goes straight to the receiving method, so offline lines pass
    // through the same parsing and text cleaning as networked ones.
    if (context.HasNetwork() && context.Network().IsConnected()) {
        context.Send(EventCode::KillFeedEvent, table);
    } else {
        OnMessageReceive(table);
    }
}

void zv_KillFeed::SendKillMessageEvent(const FeedData& data) {
    PropertyTable table;
    table.Set("type", KillType);
    table.Set("left", data.LeftText);
    table.Set("center", data.CenterText);
    table.Set("right", data.RightText);
    table.Set("team", static_cast<int32_t>(data.Team));
    // Extra entries go in last and replace a fixed field with the same key. "gunid" and "headshot"
    // reach the receiver this way.
    for (const auto& [key, value] : data.Data.Entries) table.Entries.insert_or_assign(key, value);
    Publish(table);
}

void zv_KillFeed::SendMessageEvent(const std::string& message, bool localOnly) {
    if (localOnly) return Show({.Type = KillFeedLine::Kind::Message, .Message = message});
    PropertyTable table;
    table.Set("type", MessageType);
    table.Set("message", message);
    Publish(table);
}

void zv_KillFeed::SendTeamHighlightMessage(const std::string& teamHighlightMessage, const std::string& normalMessage,
                                           Team team) {
    PropertyTable table;
    table.Set("type", HighlightType);
    table.Set("left", teamHighlightMessage);
    table.Set("message", normalMessage);
    table.Set("team", static_cast<int32_t>(team));
    Publish(table);
}

void zv_KillFeed::OnMessageReceive(const PropertyTable& data) {
    // Names and texts are a player's own words: shown as text, never as markup.
    auto text = [&](std::string_view key) { return SanitizeChatLine(data.ReadString(key)); };
    const int32_t team = data.ReadInt32("team", 0);
    // A team number outside 0 to 3 becomes Team::None instead of being cast to the enum.
    KillFeedLine line{.Team = team >= 0 && team <= 3 ? static_cast<Team>(team) : Team::None};
    switch (data.ReadInt32("type", KillType)) {
        case MessageType:
            line.Type = KillFeedLine::Kind::Message;
            line.Message = text("message");
            break;
        case HighlightType:
            line.Type = KillFeedLine::Kind::TeamHighlight;
            line.Left = text("left");
            line.Message = text("message");
            break;
        // An unknown type is read as a kill line, as is a table without one.
        default:
            line.Left = text("left");
            line.Center = text("center");
            line.Right = text("right");
            line.GunId = data.ReadInt32("gunid", -1);
            line.HeadShot = data.ReadTrue("headshot");
            line.IconIndex = GetCustomIconIndex(line.Center);
            break;
    }
    Show(std::move(line));
}

void zv_KillFeed::Show(KillFeedLine line) {
    Lines.push_back(std::move(line));
    // After eight lines the list holds the last six while LinesShown is 8, so the oldest one kept
    // is number 3.
    ++LinesShown;
    if (Lines.size() > MaxLines) Lines.erase(Lines.begin());
}

void zv_KillFeed::AddCustomIcon(const std::string& keyName, const std::string& icon) {
    customIcons.push_back({keyName, icon});
}

int zv_KillFeed::GetCustomIconIndex(const std::string& keyName) const {
    for (size_t i = 0; i < customIcons.size(); ++i) {
        // The first match wins, so adding a second icon under the same name does not replace the
        // first.
        if (customIcons[i].Name == keyName) return static_cast<int>(i);
    }
    return -1;
}

const CustomIcons* zv_KillFeed::GetCustomIconByIndex(int index) const {
    // The pointer leads into customIcons, and a later AddCustomIcon may move the elements, so it
    // should not be kept.
    return index >= 0 && index < static_cast<int>(customIcons.size()) ? &customIcons[index] : nullptr;
}

}  // namespace pelmix::shooter
