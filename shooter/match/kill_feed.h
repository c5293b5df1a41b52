// The kill feed: kill lines and notices published to every player through event 106 and kept for the HUD, and the
// custom icons that causes other than weapons are shown with.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct FeedData {
    std::string LeftText, CenterText, RightText;
    shooter::Team Team = shooter::Team::None;
    PropertyTable Data;
    void AddData(const std::string& key, PropertyValue value) {
        if (!Data.Has(key)) Data.Set(key, std::move(value));
    }
};

// One line as the HUD shows it.
struct KillFeedLine {
    enum class Kind { Kill = 0, Message = 1, TeamHighlight = 2 };
    Kind Type = Kind::Kill;
    std::string Left, Center, Right;
    shooter::Team Team = shooter::Team::None;
    int GunId = -1;
    bool HeadShot = false;
    // The custom icon's place, -1 for a weapon's.
    int IconIndex = -1;
    std::string Message;
};

struct CustomIcons {
    std::string Name;
    std::string Icon;
};

class zv_KillFeed {
public:
    // Lines kept; the HUD shows the newest.
    static constexpr size_t MaxLines = 6;

    explicit zv_KillFeed(World& world) : _world(world) {}

    std::vector<CustomIcons> customIcons;
    std::vector<KillFeedLine> Lines;
    // Lines shown since the world began, so that a reader finds the ones new to it when the oldest have gone.
    uint64_t LinesShown = 0;

    void SendKillMessageEvent(const FeedData& data);
    void SendMessageEvent(const std::string& message, bool localOnly);
    void SendTeamHighlightMessage(const std::string& teamHighlightMessage, const std::string& normalMessage, Team team);
    void OnMessageReceive(const PropertyTable& data);
    void AddCustomIcon(const std::string& keyName, const std::string& icon);
    int GetCustomIconIndex(const std::string& keyName) const;
    const CustomIcons* GetCustomIconByIndex(int index) const;
    const CustomIcons* GetCustomIcon(const std::string& keyName) const {
        return GetCustomIconByIndex(GetCustomIconIndex(keyName));
    }

private:
    void Show(KillFeedLine line);
    void Publish(const PropertyTable& table);

    World& _world;
};

}  // namespace pelmix::shooter
