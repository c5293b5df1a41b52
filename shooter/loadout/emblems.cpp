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

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ShopItemType ShopType(BadgeKind kind) {
    return kind == BadgeKind::Emblem ? ShopItemType::Emblem : ShopItemType::CallingCard;
}

}  // namespace

zv_EmblemsDataBase zv_EmblemsDataBase::FromJson(const JsonValue& value) {
    zv_EmblemsDataBase data;
    data.showOwnedFirst = value["showOwnedFirst"].AsBool(true);
    if (value["emblems"].IsList()) {
        for (const JsonValue& item : value["emblems"].AsList()) {
            EmblemData emblem;
            emblem.Emblem = item["Emblem"].AsString();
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
    if (data.emblems.empty()) data.emblems.emplace_back();
    if (data.callingCards.empty()) data.callingCards.emplace_back();
    return data;
}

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

const EmblemData& zv_EmblemsDataBase::GetEmblem(int id) const {
    return id >= 0 && id < static_cast<int>(emblems.size()) ? emblems[static_cast<size_t>(id)] : emblems.front();
}

const CallingCardData& zv_EmblemsDataBase::GetCallingCard(int id) const {
    return id >= 0 && id < static_cast<int>(callingCards.size()) ? callingCards[static_cast<size_t>(id)]
                                                                 : callingCards.front();
}

int zv_EmblemsDataBase::GetUserEmblem(const zv_UserMetaData* meta) const {
    const int id = meta ? meta->rawData.Avatar : 0;
    return id >= 0 && id < Count(BadgeKind::Emblem) ? id : 0;
}

int zv_EmblemsDataBase::GetUserCallingCard(const zv_UserMetaData* meta) const {
    const int id = meta ? meta->rawData.CallingCard : 0;
    return id >= 0 && id < Count(BadgeKind::CallingCard) ? id : 0;
}

bool zv_EmblemsDataBase::IsOpen(BadgeKind kind, int id, int level, std::string_view ownedItems) const {
    if (id < 0 || id >= Count(kind)) return false;
    return UnlockabilityOf(kind, id).IsUnlocked(level, IsItemPurchased(ownedItems, ShopType(kind), id));
}

int zv_EmblemsDataBase::GetEmblemID(const EmblemData& emblem) const {
    const auto found = std::ranges::find(emblems, &emblem, [](const EmblemData& item) { return &item; });
    return found == emblems.end() ? -1 : static_cast<int>(found - emblems.begin());
}

int zv_EmblemsDataBase::GetCallingCardID(const CallingCardData& card) const {
    const auto found = std::ranges::find(callingCards, &card, [](const CallingCardData& item) { return &item; });
    return found == callingCards.end() ? -1 : static_cast<int>(found - callingCards.begin());
}

namespace {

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

std::vector<BadgeCell> zv_EmblemsDataBase::InstanceAvatars(int level, std::string_view ownedItems) const {
    return SelectorCells(BadgeKind::Emblem, level, ownedItems);
}

std::vector<BadgeCell> zv_EmblemsDataBase::InstanceCards(int level, std::string_view ownedItems) const {
    return SelectorCells(BadgeKind::CallingCard, level, ownedItems);
}

bool zv_EmblemsDataBase::MarkEquipped(BadgeKind kind, const std::vector<BadgeCell>& cells, int equipped) {
    if (std::ranges::find(cells, equipped, &BadgeCell::Id) != cells.end()) return true;
    if (kind == BadgeKind::Emblem) {
        Log::Info("Avatar {} not found.", equipped);
    } else {
        Log::Info("Calling Card {} not found.", equipped);
    }
    return false;
}

std::vector<BadgeCell> zv_EmblemsDataBase::SelectorCells(BadgeKind kind, int level, std::string_view ownedItems) const {
    std::vector<BadgeCell> open, locked;
    for (int id = 0; id < Count(kind); ++id) {
        const ZORVItemUnlockability& unlock = UnlockabilityOf(kind, id);
        const bool unlocked = IsOpen(kind, id, level, ownedItems);
        BadgeCell cell{
            .Id = id, .Unlocked = unlocked, .ShowPrice = !unlocked && unlock.CanBePurchased(), .Price = unlock.Price};
        if (!showOwnedFirst || unlocked) {
            open.push_back(cell);
        } else if (unlock.UnlockMethod != UnlockMethod::Hidden) {
            locked.push_back(cell);
        }
    }
    open.insert(open.end(), locked.begin(), locked.end());
    return open;
}

BadgeAction zv_EmblemsDataBase::ActionFor(bool equipped, bool unlocked, bool purchasable) {
    if (equipped) return {"EQUIPPED", false, true};
    if (unlocked) return {"EQUIP", true, true};
    if (purchasable) return {"PURCHASE", true, true};
    return {"EQUIP", true, false};
}

std::string zv_EmblemsDataBase::CardID(int emblem, int callingCard) {
    return fmt::format("{}&{}", emblem, callingCard);
}

std::optional<std::pair<int, int>> zv_EmblemsDataBase::ParseCardID(std::string_view text) {
    const std::vector<std::string> parts = Split(text, "&");
    if (parts.size() != 2) return std::nullopt;
    const auto emblem = ParseInt(parts[0]), card = ParseInt(parts[1]);
    if (!emblem || !card) return std::nullopt;
    return std::pair{*emblem, *card};
}

KillCamCard KillCamCardOf(const zv_EmblemsDataBase& badges, std::string_view targetName, KillerKind kind,
                          const PropertyTable* killerProperties) {
    KillCamCard card{.KillerName = ReplaceAll(targetName, "(die)", "")};
    if (kind == KillerKind::Missing) {
        Log::Info("Couldn't found the player {}.", card.KillerName);
        return card;
    }
    if (kind == KillerKind::Bot) {
        card.Drawn = true;
        return card;
    }
    const std::string text = killerProperties ? killerProperties->ReadString(zv_EmblemsDataBase::CardIdKey) : "";
    const auto ids = zv_EmblemsDataBase::ParseCardID(text);
    if (!ids) {
        Log::Info("Player card id data has not been sync yet.");
        return card;
    }
    // An id outside a catalogue draws its item 0.
    card.Drawn = true;
    card.Emblem = badges.GetEmblemID(badges.GetEmblem(ids->first));
    card.Card = badges.GetCallingCardID(badges.GetCallingCard(ids->second));
    return card;
}

}  // namespace pelmix::shooter
