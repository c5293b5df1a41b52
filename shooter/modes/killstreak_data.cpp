/*
 * Loads the ability table from a resource and keeps the player's equipped slots, which hold
 * positions in that table rather than copies. The constructor fills only the table and settings;
 * ResetAll must run before the slots mean anything, building them from the preferences or the
 * defaults, then sorting and numbering them. CheckKill walks the slots in that order to unlock
 * abilities. Equipping and unequipping write the slots back to the preferences. Since slots are
 * positions, killStreaksAbilities must not be reordered or shrunk while they are in use.
 */
#include "shooter/modes/killstreak_data.h"

#include <algorithm>
#include <charconv>

#include "platform/log/log.h"
#include "shooter/core/properties.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view AssetName = "KillStreakData";

// Outer spaces are dropped, then the whole rest must be one int: " 7 " gives 7, while "7x", an
// empty text or a number too large for int gives none.
std::optional<int> ParseWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end has to be compared too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view AbilityTypeName(AbilityType type) {
    switch (type) {
        case AbilityType::None: return "None";
        case AbilityType::UAV: return "UAV";
        case AbilityType::MissileGust: return "MissileGust";
        case AbilityType::Helicopter: return "Helicopter";
        case AbilityType::GroundDrone: return "GroundDrone";
        case AbilityType::AirDrone: return "AirDrone";
        case AbilityType::CruiseMissile: return "CruiseMissile";
        case AbilityType::SentryGun: return "SentryGun";
        case AbilityType::PrecisionAirstrike: return "PrecisionAirstrike";
        case AbilityType::TacticalNuke: return "TacticalNuke";
        case AbilityType::CounterUAV: return "CounterUAV";
        case AbilityType::PersonalRadar: return "PersonalRadar";
        case AbilityType::VTOLJet: return "VTOLJet";
    }
    // Ids are cast from plain numbers in the resource, so a value outside the enumerators can
    // arrive and ends up here.
    return "None";
}

zv_KillStreakData::zv_KillStreakData(World& world) : _world(world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    // Without the resource the header's defaults stay and the ability list is empty, so no id can
    // be found or equipped.
    if (!asset) return;
    const JsonValue& data = *asset;
    abilitiesSlots = static_cast<int>(data["abilitiesSlots"].AsInt(3));
    abilityUnlockNotifierTime = static_cast<float>(data["abilityUnlockNotifierTime"].AsDouble(3.5));
    radioNoiseSound = data["radioNoiseSound"].AsString(radioNoiseSound);
    abilityExecutionPopUpTime = static_cast<float>(data["abilityExecutionPopUpTime"].AsDouble(3));
    executionCooldown = static_cast<float>(data["executionCooldown"].AsDouble(2));
    overrideUnlockNotifier = data["overrideUnlockNotifier"].AsBool();
    for (const JsonValue& id : data["defaultEquipped"].AsList()) {
        // An unreadable id becomes -1, None, which normally matches no ability and turns into an
        // empty slot in ResetAll.
        defaultEquipped.push_back(static_cast<AbilityType>(id.AsInt(-1)));
    }
    for (const JsonValue& mode : data["gameModesWithoutKillStreaks"].AsList()) {
        // A mode name that does not parse is skipped, so it disables nothing.
        if (const auto parsed = GameModeFromName(mode.AsString())) gameModesWithoutKillStreaks.push_back(*parsed);
    }
    for (const JsonValue& entry : data["killStreaksAbilities"].AsList()) {
        zv_KillstreakAbilityInfo info;
        info.AbilityName = entry["AbilityName"].AsString();
        info.abilityID = static_cast<AbilityType>(entry["abilityID"].AsInt(0));
        info.Icon = entry["Icon"].AsString();
        info.abilityExecuter = entry["abilityExecuter"].AsString();
        info.KillsRequired = static_cast<int>(entry["KillsRequired"].AsInt(2));
        info.WorkingTime = static_cast<float>(entry["WorkingTime"].AsDouble(5));
        info.notificationMaxDistance = static_cast<int>(entry["notificationMaxDistance"].AsInt(-1));
        // The clamp keeps the cast within the three rules: 7 becomes 2, OnlyOneActiveInGame, and
        // -1 becomes 0, CanStackUp.
        info.stackingRule = static_cast<StackingRule>(std::clamp<int64_t>(entry["stackingRule"].AsInt(0), 0, 2));
        info.CanBeInterrupted = entry["CanBeInterrupted"].AsBool(true);
        info.syncExecuter = entry["syncExecuter"].AsBool(true);
        info.notifyTeammates = entry["notifyTeammates"].AsBool(true);
        info.notifyEnemies = entry["notifyEnemies"].AsBool(true);
        info.notifySelf = entry["notifySelf"].AsBool(false);
        info.notificationText = entry["notificationText"].AsString();
        info.description = entry["description"].AsString();
        // The fallback is the value the struct was built with, so an entry without its own text
        // keeps the standard announcement.
        info.friendlyAnnoucement = entry["friendlyAnnoucement"].AsString(info.friendlyAnnoucement);
        info.enemyAnnoucement = entry["enemyAnnoucement"].AsString(info.enemyAnnoucement);
        killStreaksAbilities.push_back(std::move(info));
    }
}

// If two entries share an id, the first wins. The pointer leads into the vector, so callers can
// change the ability in place and can derive its position by subtraction.
zv_KillstreakAbilityInfo* zv_KillStreakData::GetAbility(AbilityType id) {
    const auto found = std::ranges::find(killStreaksAbilities, id, &zv_KillstreakAbilityInfo::abilityID);
    return found == killStreaksAbilities.end() ? nullptr : &*found;
}

zv_KillstreakAbilityInfo* zv_KillStreakData::Equipped(size_t slot) {
    if (slot >= equippedAbilities.size() || !equippedAbilities[slot]) return nullptr;
    // The stored position needs no range check, because slots are filled only with positions
    // worked out from this same vector.
    return &killStreaksAbilities[*equippedAbilities[slot]];
}

bool zv_KillStreakData::IsEquipped(AbilityType id) const {
    return std::ranges::any_of(equippedAbilities, [&](const std::optional<size_t>& entry) {
        return entry && killStreaksAbilities[*entry].abilityID == id;
    });
}

bool zv_KillStreakData::IsGameModeWithoutKillStreaks(GameMode mode) const {
    return std::ranges::find(gameModesWithoutKillStreaks, mode) != gameModesWithoutKillStreaks.end();
}

void zv_KillStreakData::ResetAll() {
    for (auto& ability : killStreaksAbilities) ability.Available = ability.Used = false;
    equippedAbilities.clear();
    // Turns an id into a position in the table. An id the table does not know gives an empty slot
    // instead of failing.
    auto place = [&](AbilityType id) -> std::optional<size_t> {
        const auto* ability = GetAbility(id);
        return ability ? std::optional<size_t>(ability - killStreaksAbilities.data()) : std::nullopt;
    };
    const std::string stored = PreferencesOf(_world).GetString(PreferenceKey);
    // Nothing stored means the defaults apply. A player who took everything out has "-1,-1,-1"
    // stored with three slots, so his empty set is kept.
    if (stored.empty()) {
        for (const AbilityType id : defaultEquipped) equippedAbilities.push_back(place(id));
    } else {
        const std::string_view text = stored;
        for (size_t start = 0;;) {
            // For "9,5" the first pass finds the comma at 1, reads "9" and moves start to 2. The
            // second finds none, and substr cuts the oversized length down to the remaining "5".
            const size_t comma = text.find(',', start);
            // An entry that is no whole number is left out.
            if (const auto id = ParseWhole(text.substr(start, comma - start))) {
                // An explicit -1 keeps its place as an empty slot, unlike an unreadable entry,
                // which adds no slot at all.
                equippedAbilities.push_back(*id == -1 ? std::nullopt : place(static_cast<AbilityType>(*id)));
            }
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    // Every slot is there, if empty, so that an equip has a place to go.
    while (static_cast<int>(equippedAbilities.size()) < abilitiesSlots) equippedAbilities.emplace_back();
    // Comes after the padding, so the added empty slots are sorted along with the rest.
    SortAndNumber();
}

// Only ResetAll calls this, so the order and the Index values are those of the last reset, not of
// a later equip.
void zv_KillStreakData::SortAndNumber() {
    std::ranges::stable_sort(equippedAbilities, [&](const std::optional<size_t>& a, const std::optional<size_t>& b) {
        // Empty slots go first and two empty ones count as equal, as a strict ordering requires.
        // Slots needing 8 kills, empty and 3 kills become empty, 3, 8, and the two abilities get
        // Index 1 and 2.
        if (!a || !b) return !a && b;
        return killStreaksAbilities[*a].KillsRequired < killStreaksAbilities[*b].KillsRequired;
    });
    int index = 0;
    for (const auto& entry : equippedAbilities) {
        if (entry) killStreaksAbilities[*entry].Index = ++index;
    }
}

// Available is left alone, so an ability unlocked but not yet spent stays ready.
void zv_KillStreakData::ResetUsage() {
    for (auto& ability : killStreaksAbilities) ability.Used = false;
}

zv_KillstreakAbilityInfo* zv_KillStreakData::CheckKill(int killNumber) {
    for (size_t slot = 0; slot < equippedAbilities.size(); ++slot) {
        zv_KillstreakAbilityInfo* ability = Equipped(slot);
        // An ability already unlocked or spent is passed over, so each call unlocks at most one.
        // With tiers 3, 5 and 7 and none unlocked, a call with 7 returns the 3-kill ability, and
        // further calls with 7 return the others in turn.
        if (!ability || ability->KillsRequired > killNumber || ability->Available || ability->Used) continue;
        ability->Available = true;
        return ability;
    }
    return nullptr;
}

// Does not look for a duplicate; EquipInTier does that before calling. An unknown id changes
// nothing and is not saved.
void zv_KillStreakData::SetEquippedAbility(AbilityType id) {
    const auto* ability = GetAbility(id);
    if (!ability) return;
    // GetAbility's pointer leads into the vector, so the difference is the ability's position.
    const size_t place = ability - killStreaksAbilities.data();
    while (static_cast<int>(equippedAbilities.size()) < abilitiesSlots) equippedAbilities.emplace_back();
    const auto empty = std::ranges::find_if(equippedAbilities, [](const auto& entry) { return !entry; });
    if (empty != equippedAbilities.end()) {
        *empty = place;
    } else {
        Log::Warning("No empty slot found, replacing the first slot.");
        equippedAbilities.front() = place;
    }
    Save();
}

void zv_KillStreakData::EquipInTier(AbilityType id) {
    const auto* ability = GetAbility(id);
    // Leaving early for an equipped ability keeps it from being taken out as a member of its own
    // tier.
    if (!ability || IsEquipped(id)) return;
    std::vector<AbilityType> tier;
    for (size_t slot = 0; slot < equippedAbilities.size(); ++slot) {
        const auto* other = Equipped(slot);
        if (other && other->KillsRequired == ability->KillsRequired) tier.push_back(other->abilityID);
    }
    // The ids are gathered before any slot is emptied, and the removal comes before the equip, so
    // that a slot is free and the first slot need not be replaced.
    if (!tier.empty()) UnequipAbilities(tier);
    SetEquippedAbility(id);
}

void zv_KillStreakData::UnequipAbilities(const std::vector<AbilityType>& ids) {
    for (const AbilityType id : ids) {
        for (auto& entry : equippedAbilities) {
            if (entry && killStreaksAbilities[*entry].abilityID == id) {
                // The slot is emptied, not erased, so the number of slots holds. The break stops
                // at the first match, so one id frees one slot.
                entry.reset();
                break;
            }
        }
    }
    Save();
}

// Stores ids rather than positions, so a saved set still fits after the resource's entries change
// order. Slots with UAV, nothing and SentryGun are written as "0,-1,6", which ResetAll reads back.
void zv_KillStreakData::Save() {
    std::string stored;
    for (const auto& entry : equippedAbilities) {
        if (!stored.empty()) stored += ',';
        stored += std::to_string(entry ? static_cast<int>(killStreaksAbilities[*entry].abilityID) : -1);
    }
    PreferencesOf(_world).SetString(PreferenceKey, stored);
    PreferencesOf(_world).Save();
}

bool zv_KillStreakMap::IsEnableInMap(const World& world) {
    const auto* map = world.FindComponent<zv_KillStreakMap>();
    // The null test comes first, since a level without the component has no switch to read.
    return !map || map->KillStreaksEnabled;
}

}  // namespace pelmix::shooter
