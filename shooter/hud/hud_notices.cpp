#include "shooter/hud/hud_notices.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "shooter/core/game_texts.h"

namespace pelmix::shooter {
namespace {

// Upper case for the words, the tags kept as they are.
std::string UpperOutsideTags(const std::string& text) {
    std::string result;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        result += ToUpper(text.substr(at, open == std::string::npos ? std::string::npos : open - at));
        if (open == std::string::npos) break;
        const size_t close = text.find('>', open);
        if (close == std::string::npos) {
            result += ToUpper(text.substr(open));
            break;
        }
        result += text.substr(open, close - open + 1);
        at = close + 1;
    }
    return result;
}

}  // namespace

// The kill feed.

void zv_KillFeedUIBinding::Init(const MatchHudState::FeedRow& feed, const std::string& localName, double now) {
    // A row taken again starts afresh, whatever fade it was in.
    _since = now;
    Alpha = 1;
    Shown = true;
    Kill = feed.Kill;
    KillerText = feed.Left;
    KilledText = feed.Right;
    KillerColor = feed.Color;
    KilledColor.clear();
    WeaponIconImg = feed.Icon;
    WeaponText = feed.Kill && feed.Icon.empty() ? feed.Text : std::string();
    Text = feed.Kill ? std::string() : feed.Text;
    KillTypeImage = feed.Kill && feed.HeadShot;
    KillerLocal = feed.Kill && !localName.empty() && feed.Left == localName;
    KilledLocal = feed.Kill && !localName.empty() && feed.Right == localName;
}

void zv_KillFeedUIBinding::Update(double now) {
    if (!Shown) return;
    const double age = now - _since;
    if (age < ShowSeconds) {
        Alpha = 1;
        return;
    }
    Alpha = static_cast<float>(std::max(0.0, 1 - (age - ShowSeconds) / FadeSeconds));
    if (Alpha <= 0) Shown = false;
}

void zv_KillFeedUI::SetKillFeed(const MatchHudState::FeedRow& feed, const std::string& localName, double now) {
    if (!LayerOn) return;
    if (Rows.empty()) Rows.resize(static_cast<size_t>(std::max(1, numberOfPooledPrefabs)));
    // The bottom row, hidden or the oldest, comes to the top with the news.
    std::rotate(Rows.rbegin(), Rows.rbegin() + 1, Rows.rend());
    zv_KillFeedUIBinding& row = Rows.front();
    row.Init(feed, localName, now);
    if (!feed.Kill) return;
    if (feed.Color == Team1Color && Team1Color != Team2Color) {
        row.KilledColor = Team2Color;
    } else if (feed.Color == Team2Color && Team1Color != Team2Color) {
        row.KilledColor = Team1Color;
    }
}

void zv_KillFeedUI::Update(double now) {
    for (zv_KillFeedUIBinding& row : Rows) row.Update(now);
}

// The room's notices.

void zv_RoomNotificationsUI::OnLocalNotification(const std::string& message, double now) {
    if (message.empty()) return;
    Update(now);
    if (Rows.size() >= std::max<size_t>(1, PoolSize)) Rows.erase(Rows.begin());
    Rows.push_back({.Text = message, .Shown = true, .HideAt = now + showTime});
}

void zv_RoomNotificationsUI::Update(double now) {
    for (zv_UILeftNotifier& row : Rows) {
        if (now >= row.HideAt) row.Shown = false;
    }
    std::erase_if(Rows, [](const zv_UILeftNotifier& row) { return !row.Shown; });
}

std::vector<std::string> zv_RoomNotificationsUI::ShownTexts() const {
    std::vector<std::string> texts;
    for (const zv_UILeftNotifier& row : Rows) {
        if (row.Shown) texts.push_back(row.Text);
    }
    return texts;
}

// The local kills: the queue's single notice, or the stacked ones newest first, each fading in its last second.

std::vector<zv_LocalKillUI> ShownLocalKills(const zv_LocalKillNotifier& notifier, double now) {
    std::vector<zv_LocalKillUI> shown;
    if (!notifier.Current.empty()) shown.push_back({.Text = notifier.Current});
    for (auto each = notifier.Stack.Shown.rbegin(); each != notifier.Stack.Shown.rend(); ++each) {
        const float alpha = static_cast<float>(std::clamp(each->Until - now, 0.0, 1.0));
        if (alpha > 0) shown.push_back({.Text = each->Text, .Alpha = alpha});
    }
    return shown;
}

// The pick-up prompt.

void zv_PickUpUI::OnOverWeapon(int gunId, const std::string& gunName, const std::string& icon, const std::string& key) {
    // A touch screen has no key to name: its prompt is the gun, tapped to take it.
    const std::string text =
        TouchDevice ? "<color=#70ABFF>" + gunName + "</color>" : FormatText(zv_GameTexts::PickUpWeapon, {gunName, key});
    Show({.Text = text, .Icon = icon, .Key = key});
    GunId = gunId;
}

void zv_PickUpUI::Show(const PickUpInformation& information) {
    iconImg = information.Icon;
    mainText = UpperOutsideTags(information.Text);
    // The key as its cap and the prompt's text name it.
    keyText = ToUpper(information.Key);
    keyShown = !TouchDevice && !keyText.empty();
    content = true;
}

}  // namespace pelmix::shooter
