#include "shooter/loadout/emblems.h"

#include <fmt/format.h>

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
    card.Emblem = &badges.GetEmblem(ids->first) == &badges.emblems.front() ? 0 : ids->first;
    card.Card = &badges.GetCallingCard(ids->second) == &badges.callingCards.front() ? 0 : ids->second;
    return card;
}

}  // namespace pelmix::shooter
