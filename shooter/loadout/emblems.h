// Emblems and calling cards ("EmblemsDataBase"): two catalogues whose ids are their places, what unlocks each item,
// their renderers, the selectors with their cells and action button, and the "cardID" property ("{emblem}&{card}")
// that a player publishes and the kill camera's card draws. An id outside a catalogue draws item 0.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/accounts/checkout.h"
#include "shooter/economy/economy.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

struct zv_UserMetaData;
class zv_EmblemsDataBase;

struct EmblemData {
    // The badge's symbol: an icon of the app's set.
    std::string Emblem;
    std::string BackgroundColor = "#000000";
    std::string OutlineColor = "#40ffffff";
    std::string VignetteColor = "#66808080";
    float Size = 1;
    ZORVItemUnlockability Unlockability;

    // The picture that the emblem is drawn with: its symbol, the plain shield when it names none.
    std::string_view GetEmblemAsSprite() const;
    // Its place in the catalogue, -1 when it is not in it.
    int GetID(const zv_EmblemsDataBase& badges) const;
};

struct CallingCardData {
    std::string Name;
    // The banner's two colours, left to right.
    std::string Card = "#202020,#404040";
    std::string OutlineColor = "#00000000";
    ZORVItemUnlockability Unlockability;

    // The banner's picture: its two colours, one colour standing for both.
    std::pair<std::string, std::string> GetCardAsSprite() const;
    int GetID(const zv_EmblemsDataBase& badges) const;
};

enum class BadgeKind { Emblem, CallingCard };

// One image of a renderer: its colour and whether it shows.
struct zv_BadgeImage {
    std::string color;
    bool shown = true;
};

// Draws an emblem.
class zv_EmblemRenderBase {
public:
    virtual ~zv_EmblemRenderBase() = default;
    // The emblem drawn, none before the first.
    const EmblemData* Avatar = nullptr;
    virtual void Render(const EmblemData& item) = 0;
};

// The background in the emblem's colour; the outline and the vignette in theirs, each shown only while its colour is
// not wholly clear; the symbol scaled by the emblem's size.
class zv_EmblemRender : public zv_EmblemRenderBase {
public:
    // On enable, the local user's equipped emblem.
    bool AutoFetchLocal = false;
    zv_BadgeImage background, outline, vignette;
    std::string emblem;
    float scale = 1;

    void Render(const EmblemData& item) override;
    void OnEnable(const zv_EmblemsDataBase& badges, const zv_UserMetaData* meta);
};

class zv_CallingCardRenderBase {
public:
    virtual ~zv_CallingCardRenderBase() = default;
    const CallingCardData* CallingCard = nullptr;
    virtual void Render(const CallingCardData& item) = 0;
};

// The card's banner, and its outline shown only while its colour is not wholly clear.
class zv_CallingCardRender : public zv_CallingCardRenderBase {
public:
    bool AutoFetchLocal = false;
    std::string card;
    zv_BadgeImage outline;

    void Render(const CallingCardData& item) override;
    void OnEnable(const zv_EmblemsDataBase& badges, const zv_UserMetaData* meta);
};

// Whether a colour ("#rrggbb" or "#aarrggbb") shows at all.
bool IsVisibleColour(std::string_view colour);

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
    // The vignette that every emblem wears in its own colour: an SVG drawn in "currentColor" at "currentOpacity".
    std::string vignetteTexture;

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

    // The selectors' order: unlocked items first then the locked ones but hidden, each in catalogue order, when
    // `showOwnedFirst`; otherwise the whole catalogue.
    std::vector<int> SelectorOrder(BadgeKind kind, int level, std::string_view ownedItems) const;
    // The action button for an item's state.
    static BadgeAction ActionFor(bool equipped, bool unlocked, bool purchasable);

    static std::string CardID(int emblem, int callingCard);
    // Nothing without "&" or with a part that is no int.
    static std::optional<std::pair<int, int>> ParseCardID(std::string_view text);
};

// The account as a selector sees it: the level and items that open items, the meta data that equipping writes (none
// for a guest) and its saving, and the coin checkout, which answers whether the product was bought.
struct BadgeAccount {
    int Level = 0;
    std::string OwnedItems;
    zv_UserMetaData* Meta = nullptr;
    zv_EmblemsDataBase::MetaSave SaveMeta;
    std::function<void(const ShopProductData& product, std::function<void(bool)> done)> Checkout;
};

// One cell of a selector: its lock overlay, the equipped mark, the coin price (shown on a locked item that can be
// bought) and the selection mark.
struct zv_BadgeCellUI {
    int Id = 0;
    bool Unlocked = false;
    bool blockUI = false;
    bool equippedUI = false;
    struct Price {
        bool Shown = false;
        int Price = 0;
    } priceUI;
    bool selectedUI = false;
};

struct zv_EmblemUnlockability : zv_BadgeCellUI {
    const EmblemData* Avatar = nullptr;
    zv_EmblemRender render;
};

struct zv_CallingCardUnlockability : zv_BadgeCellUI {
    const CallingCardData* CallingCard = nullptr;
    std::string nameText;
    zv_CallingCardRender render;
};

// A selector of one catalogue: its cells, built once and again only when forced, the cell selected and the action
// button that equips or buys it.
template <BadgeKind Kind>
class zv_BadgeSelector {
public:
    using Cell = std::conditional_t<Kind == BadgeKind::Emblem, zv_EmblemUnlockability, zv_CallingCardUnlockability>;

    explicit zv_BadgeSelector(const zv_EmblemsDataBase& badges) : _badges(&badges) {}

    std::vector<Cell> cells;
    const Cell* selected = nullptr;
    BadgeAction actionButton;
    // An equip waiting for its save or a purchase for its checkout.
    bool Busy = false;
    // Raised whenever the cells, the selection or the button change later, after a save or a checkout.
    std::function<void()> Changed;

    // The screen shown: the cells (unless built), none selected, the button hidden.
    void OnEnable(const BadgeAccount& account);
    void Instance(bool force, const BadgeAccount& account);
    // Marks the equipped cell; logs "Avatar {id} not found." or "Calling Card {id} not found." when none holds it.
    bool MarkEquipped(const BadgeAccount& account);
    void Select(int id, const BadgeAccount& account);
    // Equips the selected item when it is open, else opens the checkout of one that can be bought; `account` is read
    // again when the save or the checkout completes.
    void OnAction(zv_EmblemsDataBase& badges, const std::function<BadgeAccount()>& account);
    int Equipped(const BadgeAccount& account) const;

private:
    void Setup(Cell& cell, int id, const BadgeAccount& account) const;
    const zv_EmblemsDataBase* _badges;
};

class zv_EmblemSelector : public zv_BadgeSelector<BadgeKind::Emblem> {
public:
    using zv_BadgeSelector::zv_BadgeSelector;
    void InstanceAvatars(bool force, const BadgeAccount& account) { Instance(force, account); }
};

class zv_CallingCardSelector : public zv_BadgeSelector<BadgeKind::CallingCard> {
public:
    using zv_BadgeSelector::zv_BadgeSelector;
    void InstanceCards(bool force, const BadgeAccount& account) { Instance(force, account); }
};

}  // namespace pelmix::shooter
