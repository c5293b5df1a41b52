// The HUD's passing lines and prompts as plain state: the kill feed's pooled rows, each fading out ten seconds after
// its news, the room's notices on the left, the local kills' notices and the prompt over a gun lying in reach. Each
// widget stands behind its base, which the match code asks for through the world and skips when the view has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/hud_bases.h"
#include "shooter/engine/world.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/match/match_hud_state.h"

namespace pelmix::shooter {

// One row of the kill feed.
class zv_KillFeedUIBindingBase {
public:
    virtual ~zv_KillFeedUIBindingBase() = default;
    virtual void Init(const MatchHudState::FeedRow& feed, const std::string& localName, double now) = 0;
};

class zv_KillFeedUIBinding : public zv_KillFeedUIBindingBase {
public:
    // A row stays this long after its news, then fades out over `FadeSeconds` and hides.
    static constexpr double ShowSeconds = 10;
    static constexpr double FadeSeconds = 0.5;

    bool Shown = false;
    bool Kill = false;
    std::string KillerText, KilledText, WeaponText, WeaponIconImg;
    std::string KillerColor, KilledColor;
    // Either name is the local player's.
    bool KillerLocal = false, KilledLocal = false;
    // The head-shot mark beside the weapon.
    bool KillTypeImage = false;
    // A notice's text in the match's own tags.
    std::string Text;
    float Alpha = 0;

    void Init(const MatchHudState::FeedRow& feed, const std::string& localName, double now) override;
    void Update(double now);

private:
    double _since = 0;
};

class zv_KillFeedUIBase {
public:
    using Base = zv_KillFeedUIBase;
    virtual ~zv_KillFeedUIBase() = default;
    virtual void SetKillFeed(const MatchHudState::FeedRow& feed, const std::string& localName, double now) = 0;
};

class zv_KillFeedUI : public zv_KillFeedUIBase {
public:
    int numberOfPooledPrefabs = 6;
    // The HUD's kill-feed layer; off, the news go unshown.
    bool LayerOn = true;
    // The pooled rows, top first; made at the first news.
    std::vector<zv_KillFeedUIBinding> Rows;
    // The victim of a team's player is drawn in the other team's colour; a free-for-all's in white.
    std::string Team1Color = "#ffffff", Team2Color = "#ffffff";

    void SetKillFeed(const MatchHudState::FeedRow& feed, const std::string& localName, double now) override;
    void Update(double now);
};

// A line of the room's news on the left, hidden after its time.
struct zv_UILeftNotifier {
    std::string Text;
    bool Shown = false;
    double HideAt = 0;
};

class zv_RoomNotificationsUI {
public:
    double showTime = 5;
    // The most rows shown at once; a new notice beyond them takes the oldest row.
    size_t PoolSize = 5;
    // Oldest first.
    std::vector<zv_UILeftNotifier> Rows;

    void OnLocalNotification(const std::string& message, double now);
    void Update(double now);
    std::vector<std::string> ShownTexts() const;
};

// A local kill's notice as it shows: its text and how faded it is.
struct zv_LocalKillUI {
    std::string Text;
    float Alpha = 1;
};

std::vector<zv_LocalKillUI> ShownLocalKills(const zv_LocalKillNotifier& notifier, double now);

// The prompt over a gun in reach: its text with the key that takes it, the gun's icon; the key shows only where a
// key is pressed, a touch screen taps the prompt itself.
struct PickUpInformation {
    std::string Text;
    std::string Icon;
    std::string Key;
};

class zv_PickUpUIBase {
public:
    using Base = zv_PickUpUIBase;
    virtual ~zv_PickUpUIBase() = default;
    // The gun's id and name and the key bound to "Interact".
    virtual void OnOverWeapon(int gunId, const std::string& gunName, const std::string& icon,
                              const std::string& key) = 0;
    virtual void Show(const PickUpInformation& information) = 0;
    virtual void Hide() = 0;
};

class zv_PickUpUI : public zv_PickUpUIBase {
public:
    bool content = false;
    std::string mainText, iconImg, keyText;
    bool keyShown = false;
    bool TouchDevice = false;
    // The gun the prompt is for, -1 when hidden.
    int GunId = -1;

    void OnOverWeapon(int gunId, const std::string& gunName, const std::string& icon, const std::string& key) override;
    void Show(const PickUpInformation& information) override;
    void Hide() override {
        content = false;
        GunId = -1;
    }
};

}  // namespace pelmix::shooter
