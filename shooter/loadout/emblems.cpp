/*
 * Holds the emblems and calling cards that a player can wear, decides which are open, writes the
 * chosen one into the user's meta data and drives the selector for each kind. An item's id is its
 * place in the list that FromJson builds. A selector takes its order from SelectorOrder, fills
 * each cell in Setup, and Select picks a cell and sets the button. OnAction then equips an open
 * item or takes a locked one to checkout; both end in a callback that clears Busy and calls
 * Changed if it is set.
 */
#include "shooter/loadout/emblems.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/accounts/user_record.h"

namespace pelmix::shooter {
namespace {

// The whole text must be one int: "12" and "-3" pass, while "12a", " 5", an empty text and a
// number too big for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// IsOpen looks purchases up by this type and OnAction sells by it, so both go through this one
// mapping; if they differed, a bought item would stay locked.
constexpr ShopItemType ShopType(BadgeKind kind) {
    return kind == BadgeKind::Emblem ? ShopItemType::Emblem : ShopItemType::CallingCard;
}

}  // namespace

zv_EmblemsDataBase zv_EmblemsDataBase::FromJson(const JsonValue& value) {
    zv_EmblemsDataBase data;
    data.showOwnedFirst = value["showOwnedFirst"].AsBool(true);
    data.vignetteTexture = value["vignetteTexture"].AsString();
    if (value["emblems"].IsList()) {
        for (const JsonValue& item : value["emblems"].AsList()) {
            EmblemData emblem;
            emblem.Emblem = item["Emblem"].AsString();
            // The new item's own initial colour is passed as the fallback, so the defaults live in
            // the struct and not here.
            emblem.BackgroundColor = item["BackgroundColor"].AsString(emblem.BackgroundColor);
            emblem.OutlineColor = item["OutlineColor"].AsString(emblem.OutlineColor);
            emblem.VignetteColor = item["VignetteColor"].AsString(emblem.VignetteColor);
            emblem.Size = static_cast<float>(item["Size"].AsDouble(1));
            emblem.Unlockability = ZORVItemUnlockability::FromJson(item["Unlockability"], ShopItemType::Emblem);
            data.emblems.push_back(std::move(emblem));
        }
    }
    if (value["callingCards"].IsList()) {
        for (const JsonValue& item : value["callingCards"].AsList()) {
            CallingCardData card;
            card.Name = item["Name"].AsString();
            card.Card = item["Card"].AsString(card.Card);
            card.OutlineColor = item["OutlineColor"].AsString(card.OutlineColor);
            card.Unlockability = ZORVItemUnlockability::FromJson(item["Unlockability"], ShopItemType::CallingCard);
            data.callingCards.push_back(std::move(card));
        }
    }
    // Both lists end up with at least one item. GetEmblem and GetCallingCard fall back to front(),
    // which is undefined on an empty vector, so this has to stay.
    if (data.emblems.empty()) data.emblems.emplace_back();
    if (data.callingCards.empty()) data.callingCards.emplace_back();
    return data;
}

// A missing file and one that does not parse both reach the last line. Going through FromJson, and
// not returning a bare object, gives the fallback its one default emblem and card.
zv_EmblemsDataBase zv_EmblemsDataBase::Load(const std::string& folder) {
    const auto text = ReadFile(std::filesystem::path(folder) / "EmblemsDataBase.json");
    try {
        if (text) return FromJson(JsonValue::Parse(*text));
    } catch (const JsonError&) {
    }
    return FromJson(JsonValue());
}

int zv_EmblemsDataBase::Count(BadgeKind kind) const {
    return static_cast<int>(kind == BadgeKind::Emblem ? emblems.size() : callingCards.size());
}

const ZORVItemUnlockability& zv_EmblemsDataBase::UnlockabilityOf(BadgeKind kind, int id) const {
    return kind == BadgeKind::Emblem ? GetEmblem(id).Unlockability : GetCallingCard(id).Unlockability;
}

// Any id is accepted: one out of range, negative or past the end, gives the first item. The list
// itself must not be empty.
const EmblemData& zv_EmblemsDataBase::GetEmblem(int id) const {
    return id >= 0 && id < static_cast<int>(emblems.size()) ? emblems[static_cast<size_t>(id)] : emblems.front();
}

const CallingCardData& zv_EmblemsDataBase::GetCallingCard(int id) const {
    return id >= 0 && id < static_cast<int>(callingCards.size()) ? callingCards[static_cast<size_t>(id)]
                                                                 : callingCards.front();
}

// Gives an id that is in range: with five emblems a saved 7 or -1 becomes 0, and so does a guest
// without meta data. That is the same item GetEmblem would fall back to, so the mark and the
// picture agree.
int zv_EmblemsDataBase::GetUserEmblem(const zv_UserMetaData* meta) const {
    const int id = meta ? meta->rawData.Avatar : 0;
    return id >= 0 && id < Count(BadgeKind::Emblem) ? id : 0;
}

int zv_EmblemsDataBase::GetUserCallingCard(const zv_UserMetaData* meta) const {
    const int id = meta ? meta->rawData.CallingCard : 0;
    return id >= 0 && id < Count(BadgeKind::CallingCard) ? id : 0;
}

bool zv_EmblemsDataBase::IsOpen(BadgeKind kind, int id, int level, std::string_view ownedItems) const {
    // The range test must come first, because UnlockabilityOf answers for item 0 when the id is
    // unknown, and an id such as 99 would then look as open as the first item.
    if (id < 0 || id >= Count(kind)) return false;
    return UnlockabilityOf(kind, id).IsUnlocked(level, IsItemPurchased(ownedItems, ShopType(kind), id));
}

// Compares addresses, not contents, so two items with equal fields keep their own ids. The
// argument must be the element inside `emblems`; a copy of it gives -1.
int zv_EmblemsDataBase::GetEmblemID(const EmblemData& emblem) const {
    const auto found = std::ranges::find(emblems, &emblem, [](const EmblemData& item) { return &item; });
    return found == emblems.end() ? -1 : static_cast<int>(found - emblems.begin());
}

int zv_EmblemsDataBase::GetCallingCardID(const CallingCardData& card) const {
    const auto found = std::ranges::find(callingCards, &card, [](const CallingCardData& item) { return &item; });
    return found == callingCards.end() ? -1 : static_cast<int>(found - callingCards.begin());
}

namespace {

// Shared by both kinds. onEquipped runs on each path: at once for a guest or when there is no save
// function, otherwise when the save answers, with either result. onBadgeUpdate does not wait for
// that answer, as the meta data in memory has already changed.
void Equip(BadgeKind kind, int id, zv_UserMetaData* meta, const zv_EmblemsDataBase::MetaSave& save,
           std::function<void()> onEquipped, const std::function<void()>& onBadgeUpdate) {
    if (!meta) {
        Log::Warning("{}", kind == BadgeKind::Emblem ? "Can't equip Emblem without an account, need to login."
                                                     : "Can't equip Calling Card without an account, need to login.");
        if (onEquipped) onEquipped();
    } else {
        (kind == BadgeKind::Emblem ? meta->rawData.Avatar : meta->rawData.CallingCard) = id;
        if (save) {
            save([onEquipped = std::move(onEquipped)](bool) {
                if (onEquipped) onEquipped();
            });
        } else if (onEquipped) {
            onEquipped();
        }
    }
    if (onBadgeUpdate) onBadgeUpdate();
}

}  // namespace

void zv_EmblemsDataBase::EquipEmblem(int id, zv_UserMetaData* meta, const MetaSave& save,
                                     std::function<void()> onEquipped) {
    Equip(BadgeKind::Emblem, id, meta, save, std::move(onEquipped), onBadgeUpdate);
}

void zv_EmblemsDataBase::EquipCallingCard(int id, zv_UserMetaData* meta, const MetaSave& save,
                                          std::function<void()> onEquipped) {
    Equip(BadgeKind::CallingCard, id, meta, save, std::move(onEquipped), onBadgeUpdate);
}

// Open items come first, then locked ones, each group by rising id. If 0 and 3 are open, 2 is
// locked and 1 is locked and hidden, the result is 0, 3, 2. With showOwnedFirst off each id goes
// into the first group, which gives plain list order.
std::vector<int> zv_EmblemsDataBase::SelectorOrder(BadgeKind kind, int level, std::string_view ownedItems) const {
    std::vector<int> open, locked;
    for (int id = 0; id < Count(kind); ++id) {
        if (!showOwnedFirst || IsOpen(kind, id, level, ownedItems)) {
            open.push_back(id);
        } else if (UnlockabilityOf(kind, id).UnlockMethod != UnlockMethod::Hidden) {
            locked.push_back(id);
        }
    }
    open.insert(open.end(), locked.begin(), locked.end());
    return open;
}

// The order of the tests decides: an equipped item is usually unlocked too and must say
// "EQUIPPED", and an unlocked one that also has a price must offer "EQUIP", not "PURCHASE".
BadgeAction zv_EmblemsDataBase::ActionFor(bool equipped, bool unlocked, bool purchasable) {
    if (equipped) return {"EQUIPPED", false, true};
    if (unlocked) return {"EQUIP", true, true};
    if (purchasable) return {"PURCHASE", true, true};
    return {"EQUIP", true, false};
}

std::string zv_EmblemsDataBase::CardID(int emblem, int callingCard) {
    return fmt::format("{}&{}", emblem, callingCard);
}

// Reads back what CardID writes: "3&7" gives 3 and 7, while "3", "3&" and "1&2&3" give nothing.
// The ids are not compared with the lists, so the caller may get one that no item has.
std::optional<std::pair<int, int>> zv_EmblemsDataBase::ParseCardID(std::string_view text) {
    const std::vector<std::string> parts = Split(text, "&");
    if (parts.size() != 2) return std::nullopt;
    const auto emblem = ParseInt(parts[0]), card = ParseInt(parts[1]);
    if (!emblem || !card) return std::nullopt;
    return std::pair{*emblem, *card};
}

// The items and their pictures.

std::string_view EmblemData::GetEmblemAsSprite() const {
    return Emblem.empty() ? std::string_view("shield") : std::string_view(Emblem);
}

int EmblemData::GetID(const zv_EmblemsDataBase& badges) const {
    return badges.GetEmblemID(*this);
}

// "#112233,#445566" gives those two colours, "#112233" gives it twice for an even fill, and an
// empty Card gives "#202020" twice.
std::pair<std::string, std::string> CallingCardData::GetCardAsSprite() const {
    const std::vector<std::string> colours = Split(Card, ",");
    const std::string from = colours.empty() || colours[0].empty() ? std::string("#202020") : colours[0];
    return {from, colours.size() > 1 && !colours[1].empty() ? colours[1] : from};
}

int CallingCardData::GetID(const zv_EmblemsDataBase& badges) const {
    return badges.GetCallingCardID(*this);
}

// Nine characters starting with '#' are read with the alpha in the first two digits: "#00ff0000"
// is invisible and "#80ff0000" visible. Other forms carry no alpha here and count as visible
// unless empty, as does an alpha that cannot be read.
bool IsVisibleColour(std::string_view colour) {
    if (colour.size() != 9 || colour.front() != '#') return !colour.empty();
    int alpha = 0;
    const auto [end, error] = std::from_chars(colour.data() + 1, colour.data() + 3, alpha, 16);
    return error != std::errc() || alpha > 0;
}

// The renderers.

void zv_EmblemRender::Render(const EmblemData& item) {
    // Only the address is kept, so the item must outlive the renderer's use of it; the database's
    // own elements do while its lists are unchanged.
    Avatar = &item;
    background = {item.BackgroundColor, true};
    outline = {item.OutlineColor, IsVisibleColour(item.OutlineColor)};
    vignette = {item.VignetteColor, IsVisibleColour(item.VignetteColor)};
    emblem = std::string(item.GetEmblemAsSprite());
    scale = item.Size;
}

void zv_EmblemRender::OnEnable(const zv_EmblemsDataBase& badges, const zv_UserMetaData* meta) {
    // Without AutoFetchLocal the renderer stays as it is and shows what its owner passes to
    // Render.
    if (AutoFetchLocal) Render(badges.GetEmblem(badges.GetUserEmblem(meta)));
}

void zv_CallingCardRender::Render(const CallingCardData& item) {
    CallingCard = &item;
    card = item.Card;
    outline = {item.OutlineColor, IsVisibleColour(item.OutlineColor)};
}

void zv_CallingCardRender::OnEnable(const zv_EmblemsDataBase& badges, const zv_UserMetaData* meta) {
    if (AutoFetchLocal) Render(badges.GetCallingCard(badges.GetUserCallingCard(meta)));
}

// The selectors.

template <BadgeKind Kind>
int zv_BadgeSelector<Kind>::Equipped(const BadgeAccount& account) const {
    return Kind == BadgeKind::Emblem ? _badges->GetUserEmblem(account.Meta) : _badges->GetUserCallingCard(account.Meta);
}

template <BadgeKind Kind>
void zv_BadgeSelector<Kind>::OnEnable(const BadgeAccount& account) {
    // Not forced, so cells from an earlier opening are kept with their state and order, and just
    // the selection and the button are cleared.
    Instance(false, account);
    selected = nullptr;
    for (Cell& cell : cells) cell.selectedUI = false;
    actionButton.Shown = false;
}

// Fills a cell from the account as it stands and clears its equipped and selected marks, so
// MarkEquipped has to run after it, and Select too if a selection is to survive. The price shows
// only for a locked item that can be bought.
template <BadgeKind Kind>
void zv_BadgeSelector<Kind>::Setup(Cell& cell, int id, const BadgeAccount& account) const {
    const ZORVItemUnlockability& unlock = _badges->UnlockabilityOf(Kind, id);
    cell.Id = id;
    cell.Unlocked = _badges->IsOpen(Kind, id, account.Level, account.OwnedItems);
    cell.blockUI = !cell.Unlocked;
    cell.equippedUI = false;
    cell.priceUI = {.Shown = !cell.Unlocked && unlock.CanBePurchased(), .Price = unlock.Price};
    cell.selectedUI = false;
    if constexpr (Kind == BadgeKind::Emblem) {
        cell.Avatar = &_badges->GetEmblem(id);
        cell.render.Render(*cell.Avatar);
    } else {
        cell.CallingCard = &_badges->GetCallingCard(id);
        cell.nameText = cell.CallingCard->Name;
        cell.render.Render(*cell.CallingCard);
    }
}

template <BadgeKind Kind>
void zv_BadgeSelector<Kind>::Instance(bool force, const BadgeAccount& account) {
    if (force) {
        // `selected` points into `cells`, so it is reset before they are cleared and would
        // otherwise dangle.
        selected = nullptr;
        actionButton.Shown = false;
        cells.clear();
    }
    if (!cells.empty()) return;
    for (const int id : _badges->SelectorOrder(Kind, account.Level, account.OwnedItems)) {
        Setup(cells.emplace_back(), id, account);
    }
    MarkEquipped(account);
}

template <BadgeKind Kind>
bool zv_BadgeSelector<Kind>::MarkEquipped(const BadgeAccount& account) {
    const int equipped = Equipped(account);
    bool found = false;
    for (Cell& cell : cells) {
        cell.equippedUI = cell.Id == equipped;
        found = found || cell.equippedUI;
    }
    if (!found) {
        if constexpr (Kind == BadgeKind::Emblem) {
            Log::Info("Avatar {} not found.", equipped);
        } else {
            Log::Info("Calling Card {} not found.", equipped);
        }
    }
    // The button follows the selected item's new state.
    if (selected) {
        const bool shown = actionButton.Shown;
        actionButton = zv_EmblemsDataBase::ActionFor(selected->Id == equipped, selected->Unlocked,
                                                     _badges->UnlockabilityOf(Kind, selected->Id).CanBePurchased());
        // A button that was hidden stays hidden: this refresh may change its text or hide it, but
        // only Select brings it up.
        actionButton.Shown = actionButton.Shown && shown;
    }
    return found;
}

// An id that has no cell, such as a hidden item left out by SelectorOrder, clears the selection
// and hides the button.
template <BadgeKind Kind>
void zv_BadgeSelector<Kind>::Select(int id, const BadgeAccount& account) {
    selected = nullptr;
    for (Cell& cell : cells) {
        cell.selectedUI = cell.Id == id;
        if (cell.selectedUI) selected = &cell;
    }
    if (!selected) {
        actionButton.Shown = false;
        return;
    }
    actionButton = zv_EmblemsDataBase::ActionFor(selected->Id == Equipped(account), selected->Unlocked,
                                                 _badges->UnlockabilityOf(Kind, id).CanBePurchased());
}

// The account is passed as a function because it is asked again when the answer comes, by which
// time its items or meta data may have changed. The callbacks hold `this`, so the selector must
// outlive a pending answer.
template <BadgeKind Kind>
void zv_BadgeSelector<Kind>::OnAction(zv_EmblemsDataBase& badges, const std::function<BadgeAccount()>& account) {
    if (!selected || Busy) return;
    const int id = selected->Id;
    const BadgeAccount now = account();
    if (selected->Unlocked) {
        // A guest is answered at once; an account once its meta data is saved.
        Busy = now.Meta != nullptr;
        auto equipped = [this, account] {
            Busy = false;
            MarkEquipped(account());
            if (Changed) Changed();
        };
        if constexpr (Kind == BadgeKind::Emblem) {
            badges.EquipEmblem(id, now.Meta, now.SaveMeta, std::move(equipped));
        } else {
            badges.EquipCallingCard(id, now.Meta, now.SaveMeta, std::move(equipped));
        }
        return;
    }
    const ZORVItemUnlockability& unlock = _badges->UnlockabilityOf(Kind, id);
    if (!unlock.CanBePurchased() || !now.Checkout) return;
    Busy = true;
    const ShopProductData product{
        .Name = Kind == BadgeKind::Emblem ? std::string("Avatar") : _badges->GetCallingCard(id).Name,
        .Type = ShopType(Kind),
        .ID = id,
        .UnlockabilityInfo = unlock};
    // The id is captured by value because the player may select another cell while the checkout is
    // open; Select then brings the bought one back.
    now.Checkout(product, [this, account, id](bool bought) {
        Busy = false;
        // Bought, the item is open: the cells as the account now stands, each in its place, and the bought one still
        // selected; the owned-first order waits for the next opening.
        if (bought) {
            const BadgeAccount after = account();
            // Setup wipes the marks of each cell, so the equipped mark and then the selection are
            // put back after the loop.
            for (Cell& cell : cells) Setup(cell, cell.Id, after);
            MarkEquipped(after);
            Select(id, after);
        }
        if (Changed) Changed();
    });
}

// The template's members are defined in this source and not in the header, so both kinds must be
// instantiated here for other sources to link against them.
template class zv_BadgeSelector<BadgeKind::Emblem>;
template class zv_BadgeSelector<BadgeKind::CallingCard>;

}  // namespace pelmix::shooter
