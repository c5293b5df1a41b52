// Emblems and calling cards ("EmblemsDataBase"): two catalogues whose ids are their places, what unlocks each item,
// the order and button states of their selectors, and the "cardID" property ("{emblem}&{card}") that a player
// publishes and the kill camera's card draws. An id outside a catalogue draws item 0.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/economy/economy.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct zv_UserMetaData;

struct EmblemData {
    // The badge's symbol: an icon of the app's set.
    std::string Emblem;
    std::string BackgroundColor = "#000000";
    std::string OutlineColor = "#40ffffff";
    std::string VignetteColor = "#66808080";
    float Size = 1;
    ZORVItemUnlockability Unlockability;
};

struct CallingCardData {
    std::string Name;
    // The banner's two colours, left to right.
    std::string Card = "#202020,#404040";
    std::string OutlineColor = "#00000000";
    ZORVItemUnlockability Unlockability;
};

enum class BadgeKind { Emblem, CallingCard };

// One cell of a selector.
struct BadgeCell {
    int Id = 0;
    bool Unlocked = false;
    // The coin price, shown on a locked item that can be bought.
    bool ShowPrice = false;
    int Price = 0;
};

struct BadgeAction {
    std::string Text;
    bool Interactable = false;
    bool Shown = false;
};

class zv_EmblemsDataBase {
public:
    static constexpr std::string_view CardIdKey = "cardID";

    std::vector<EmblemData> emblems;
    std::vector<CallingCardData> callingCards;
    bool showOwnedFirst = true;

    static zv_EmblemsDataBase FromJson(const JsonValue& value);
    // "EmblemsDataBase.json" of the content folder; one plain emblem and card when it cannot be read.
    static zv_EmblemsDataBase Load(const std::string& folder);

    int Count(BadgeKind kind) const;
    const ZORVItemUnlockability& UnlockabilityOf(BadgeKind kind, int id) const;
    const EmblemData& GetEmblem(int id) const;
    const CallingCardData& GetCallingCard(int id) const;
    // The signed-in user's equipped ids, 0 without an account or out of the catalogue.
    int GetUserEmblem(const zv_UserMetaData* meta) const;
    int GetUserCallingCard(const zv_UserMetaData* meta) const;
    // Whether the account may use the item: in the catalogue and unlocked by its level or what it owns.
    bool IsOpen(BadgeKind kind, int id, int level, std::string_view ownedItems) const;

    // An item's place in its catalogue, -1 for one that is not in it.
    int GetEmblemID(const EmblemData& emblem) const;
    int GetCallingCardID(const CallingCardData& card) const;

    // The meta data's saving, answered with whether it was saved.
    using MetaSave = std::function<void(std::function<void(bool)>)>;
    // Equipping stores the id in the signed-in user's meta data and saves it, `onEquipped` running once the save
    // completes; without an account nothing is stored, a warning is logged and `onEquipped` runs at once. Either way
    // `onBadgeUpdate` is raised at once.
    void EquipEmblem(int id, zv_UserMetaData* meta, const MetaSave& save, std::function<void()> onEquipped);
    void EquipCallingCard(int id, zv_UserMetaData* meta, const MetaSave& save, std::function<void()> onEquipped);
    std::function<void()> onBadgeUpdate;

    // The selectors' cells: unlocked items first then the locked ones but hidden, each in catalogue order, when
    // `showOwnedFirst`; otherwise the whole catalogue.
    std::vector<BadgeCell> InstanceAvatars(int level, std::string_view ownedItems) const;
    std::vector<BadgeCell> InstanceCards(int level, std::string_view ownedItems) const;
    std::vector<BadgeCell> SelectorCells(BadgeKind kind, int level, std::string_view ownedItems) const;
    // Whether the equipped item has a cell; logs "Avatar {id} not found." or "Calling Card {id} not found." if not.
    static bool MarkEquipped(BadgeKind kind, const std::vector<BadgeCell>& cells, int equipped);
    static BadgeAction ActionFor(bool equipped, bool unlocked, bool purchasable);

    static std::string CardID(int emblem, int callingCard);
    // Nothing without "&" or with a part that is no int.
    static std::optional<std::pair<int, int>> ParseCardID(std::string_view text);
};

// What the kill camera's card shows of the killer: his name without "(die)", and the emblem and card that he
// published, item 0 for a bot or an id outside the catalogue. Nothing is drawn of a player not found or whose
// "cardID" has not arrived.
struct KillCamCard {
    std::string KillerName;
    bool Drawn = false;
    int Emblem = 0, Card = 0;
};
enum class KillerKind { Missing, Player, Bot };
KillCamCard KillCamCardOf(const zv_EmblemsDataBase& badges, std::string_view targetName, KillerKind kind,
                          const PropertyTable* killerProperties);

}  // namespace pelmix::shooter
