/*
 * Keeps the state a player's ability HUD and loadout screen are drawn from; nothing is drawn here.
 * On the HUD side, Start binds the slots to the equipped abilities, unlocks and uses then switch
 * those slots, and Update must be called with the running time for notices and the pop-up to
 * expire. The loadout side groups the abilities into tiers by kills required, and its Equip and
 * Unequip carry the player's choice into the shared zv_KillStreakData. Both sides work on that
 * same data, the HUD by pointers into it, so it has to outlive them.
 */
#include "shooter/modes/killstreak_ui.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"

namespace pelmix::shooter {

// Shortens key names to fit a slot: "Alpha1" becomes "A1" and "Keypad3" becomes "K3". A name with
// neither word passes unchanged.
std::string ReviseInputName(std::string name) {
    if (const auto at = name.find("Alpha"); at != std::string::npos) name.replace(at, 5, "A");
    if (const auto at = name.find("Keypad"); at != std::string::npos) name.replace(at, 6, "K");
    return name;
}

// The HUD.

void zv_AbilityUIBinding::Set(const zv_KillstreakAbilityInfo& info, const std::string& buttonName) {
    // The address is kept, not a copy: later refreshes read the ability's live flags through it,
    // and SlotOf finds the slot by it.
    cached = &info;
    keyLabel = ReviseInputName(buttonName);
    icon = info.Icon;
    // Runs after keyLabel is set, because an ability that is already available copies the label
    // into keyText at once.
    RefreshCountdown(0);
}

// Available is tested before Used, so an ability that is both shows as ready. Otherwise the slot
// counts down the missing kills: with 5 required, a streak of 3 shows "2", and a streak of 7 shows
// "0" rather than a negative number.
void zv_AbilityUIBinding::RefreshCountdown(int currentStreak) {
    if (!cached) return;
    if (cached->Available) return Active();
    if (cached->Used) return Disable();
    keyText = std::to_string(std::max(0, cached->KillsRequired - currentStreak));
    alpha = 0.4f;
    keyUI = true;
    availableUI = false;
}

void zv_AbilityUIBinding::Active() {
    keyText = keyLabel;
    alpha = 1;
    keyUI = availableUI = true;
}

// keyText keeps its old value; the cleared keyUI flag is what marks it as not to be shown.
void zv_AbilityUIBinding::Disable() {
    alpha = 0.4f;
    keyUI = availableUI = false;
}

void zv_KillStreakAbilityUI::Start(zv_KillStreakData& data, zv_Input& input) {
    _data = &data;
    _slots.clear();
    _pendingNotifier.clear();
    _notifier = {};
    _popup = {};
    int number = 0;
    // Two counters run here: slot walks the equipped list, while number counts the abilities
    // really found. An entry without an ability uses up no number, so if the second of three is
    // missing, the third gets "KillStreak 2".
    for (size_t slot = 0; slot < data.equippedAbilities.size() && number < data.abilitiesSlots; ++slot) {
        const zv_KillstreakAbilityInfo* ability = data.Equipped(slot);
        if (!ability) continue;
        ++number;
        // Each new slot stands first, so later abilities stand before earlier ones.
        _slots.insert(_slots.begin(), zv_AbilityUIBinding{});
        _slots.front().Set(*ability, input.GetButtonName(fmt::format("KillStreak {}", number)));
    }
}

// Matches by address, so pass the ability object held by the data; a copy with the same id finds
// no slot. The result points into _slots and is invalid once Start rebuilds them.
zv_AbilityUIBinding* zv_KillStreakAbilityUI::SlotOf(const zv_KillstreakAbilityInfo& ability) {
    const auto found = std::ranges::find(_slots, &ability, &zv_AbilityUIBinding::cached);
    return found == _slots.end() ? nullptr : &*found;
}

// With overrideUnlockNotifier the new notice replaces the one on screen and restarts its time;
// without it, notices wait in line. The slot lights up at once in either case, even while its
// notice is still queued.
void zv_KillStreakAbilityUI::OnUnlock(const zv_KillstreakAbilityInfo& ability, double now) {
    if (_data && _data->overrideUnlockNotifier) {
        ShowNotice(ability, now);
    } else if (_notifier.isShowing) {
        _pendingNotifier.push_back(&ability);
    } else {
        ShowNotice(ability, now);
    }
    if (auto* slot = SlotOf(ability)) slot->Active();
}

void zv_KillStreakAbilityUI::OnConsumeAbility(const zv_KillstreakAbilityInfo& ability) {
    if (auto* slot = SlotOf(ability)) slot->Disable();
}

void zv_KillStreakAbilityUI::RefreshCountdowns(int currentStreak) {
    for (auto& slot : _slots) slot.RefreshCountdown(currentStreak);
}

void zv_KillStreakAbilityUI::ShowNotice(const zv_KillstreakAbilityInfo& ability, double now) {
    _notifier.isShowing = true;
    std::string name = ability.AbilityName;
    // The unsigned char parameter matters: toupper is undefined for the negative values a plain
    // char may hold in non-ASCII text.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    _notifier.unlockNotifierText = std::move(name);
    _notifier.iconImg = ability.Icon;
    const double shown = _data ? _data->abilityUnlockNotifierTime : 3.5;
    // The entry animation comes on top of the display time: at now = 10 with a 0.5 s animation and
    // 3.5 s shown, the notice hides at 14.
    _notifier.hideAt = now + _notifier.showUpAnimation + shown;
    if (PlaySound) PlaySound("unlock");
}

// Takes one waiting notice, oldest first, and times it from now, so each gets its full display
// time.
void zv_KillStreakAbilityUI::OnNotifierFinish(double now) {
    if (_pendingNotifier.empty()) return;
    const zv_KillstreakAbilityInfo* next = _pendingNotifier.front();
    _pendingNotifier.pop_front();
    ShowNotice(*next, now);
}

void zv_KillStreakAbilityUI::ShowExecuterNotifier(const std::string& text, bool isFriendly,
                                                  const zv_KillstreakAbilityInfo& info, double now) {
    // News that comes while a pop-up is up is dropped, sound included; unlike unlock notices, it
    // is not queued.
    if (_popup.shown) return;
    _popup.shown = true;
    _popup.mainText = text;
    _popup.executerIcon = info.Icon;
    _popup.friendlyUI = isFriendly;
    _popup.enemyUI = !isFriendly;
    _popup.hideAt = now + (_data ? _data->abilityExecutionPopUpTime : 3);
    if (PlaySound) PlaySound("execute");
}

void zv_KillStreakAbilityUI::Update(double now) {
    if (_notifier.isShowing && now >= _notifier.hideAt) {
        // The old notice is cleared before the next one starts; in the opposite order this would
        // wipe the text and flag ShowNotice has just set.
        _notifier.isShowing = false;
        _notifier.unlockNotifierText.clear();
        OnNotifierFinish(now);
    }
    if (_popup.shown && now >= _popup.hideAt) _popup = {};
}

// The loadout.

void zv_KillStreakSelectorItem::SetUnselectable(bool value) {
    unselectable = value;
    alpha = value ? 0.3f : 1;
}

void zv_KillStreakSelector::SetSelection(const zv_KillstreakAbilityInfo* abilityInfo) {
    // An unknown ability leaves the previous details standing.
    if (!abilityInfo) return;
    selectedText = abilityInfo->AbilityName;
    descriptionText = abilityInfo->description;
    selectedIcon = abilityInfo->Icon;
}

int zv_KillStreakSelectorList::ItemOf(AbilityType id) const {
    const auto found = std::ranges::find(instanceItems, id, &zv_KillStreakSelectorItem::AbilityInfo);
    return found == instanceItems.end() ? -1 : static_cast<int>(found - instanceItems.begin());
}

// The items are built on the first opening alone; later openings reuse them and apply the equipped
// set again.
void zv_KillStreakSelectorList::Open() {
    if (!_built) {
        _built = true;
        // The detail panel starts from the set the device keeps, every ability unused; a world whose match has read
        // it already keeps its streak.
        if (_data.equippedAbilities.empty()) _data.ResetAll();
        _detail = {};
        // The ordered map puts the tiers in ascending order of kills, while abilities of one tier
        // keep their order in the data.
        std::map<int, std::vector<const zv_KillstreakAbilityInfo*>> tiers;
        for (const auto& ability : _data.killStreaksAbilities) tiers[ability.KillsRequired].push_back(&ability);
        for (const auto& [kills, abilities] : tiers) {
            zv_KillStreakSelectorGroup& group = groupItems.emplace_back();
            group.KillsRequired = kills;
            group.headerText = FormatText("{0} Kills", {std::to_string(kills)});
            for (const auto* ability : abilities) {
                // The size before the insertion is the index the new item is about to get.
                group.groupItems.push_back(instanceItems.size());
                zv_KillStreakSelectorItem& item = instanceItems.emplace_back();
                item.AbilityInfo = ability->abilityID;
                item.Group = groupItems.size() - 1;
                const bool equipped = _data.IsEquipped(ability->abilityID);
                item.equippedIndicator = equipped;
                item.equipButton = !equipped;
                item.unEquipButton = equipped;
            }
        }
    }
    // The equipped abilities, in list order, up to the slots.
    int equipped = 0;
    for (size_t item = 0; item < instanceItems.size(); ++item) {
        if (!_data.IsEquipped(instanceItems[item].AbilityInfo)) continue;
        Equip(item, true);
        if (++equipped >= _data.abilitiesSlots) break;
    }
    // Needed here because Equip with uiOnly returns before it refreshes what can be selected.
    SetupUnselectables();
}

void zv_KillStreakSelectorList::OnSelect(size_t index) {
    if (index >= instanceItems.size()) return;
    for (auto& each : instanceItems) each.selectionIndicator = false;
    zv_KillStreakSelectorItem& item = instanceItems[index];
    item.selectionIndicator = true;
    item.equipButton = !item.equippedIndicator;
    item.unEquipButton = item.equippedIndicator;
    _detail.SetSelection(_data.GetAbility(item.AbilityInfo));
}

// uiOnly skips writing this item to the data, as when showing a set that came from there. An item
// it displaces from the tier still goes through Unequip, which does write.
void zv_KillStreakSelectorList::Equip(size_t index, bool uiOnly) {
    if (index >= instanceItems.size()) return;
    zv_KillStreakSelectorItem& item = instanceItems[index];
    zv_KillStreakSelectorGroup& group = groupItems[item.Group];
    // A tier holds one equipped ability: the one before goes first.
    if (group.SelectedItem >= 0 && group.SelectedItem != static_cast<int>(index)) {
        // Must come before SelectedItem is overwritten, which is the group's only record of the
        // earlier item.
        Unequip(static_cast<size_t>(group.SelectedItem));
    }
    group.SelectedItem = static_cast<int>(index);
    item.equippedIndicator = true;
    item.equipButton = false;
    item.unEquipButton = true;
    if (uiOnly) return;
    if (!_data.IsEquipped(item.AbilityInfo)) _data.SetEquippedAbility(item.AbilityInfo);
    SetupUnselectables();
}

void zv_KillStreakSelectorList::Unequip(size_t index) {
    if (index >= instanceItems.size()) return;
    zv_KillStreakSelectorItem& item = instanceItems[index];
    zv_KillStreakSelectorGroup& group = groupItems[item.Group];
    item.equippedIndicator = false;
    item.equipButton = true;
    item.unEquipButton = false;
    if (group.SelectedItem == static_cast<int>(index)) group.SelectedItem = -1;
    for (const size_t each : group.groupItems) instanceItems[each].SetUnselectable(false);
    _data.UnequipAbilities({item.AbilityInfo});
    // Covers all tiers, not just this one: giving up one of a full set of slots makes items
    // elsewhere selectable again.
    SetupUnselectables();
}

void zv_KillStreakSelectorList::UnequipAll() {
    for (size_t item = 0; item < instanceItems.size(); ++item) {
        if (instanceItems[item].equippedIndicator) Unequip(item);
    }
}

// Recomputes every item from the current selection. With 3 slots and 3 equipped, everything not
// equipped is blocked; with 2 equipped, only the other items of those two tiers are, and the
// remaining tiers stay open.
void zv_KillStreakSelectorList::SetupUnselectables() {
    const auto equipped = std::ranges::count_if(instanceItems, &zv_KillStreakSelectorItem::equippedIndicator);
    const bool full = equipped >= _data.abilitiesSlots;
    for (size_t index = 0; index < instanceItems.size(); ++index) {
        zv_KillStreakSelectorItem& item = instanceItems[index];
        const int selected = groupItems[item.Group].SelectedItem;
        if (full) {
            item.SetUnselectable(!item.equippedIndicator);
        } else {
            item.SetUnselectable(selected >= 0 && selected != static_cast<int>(index));
        }
    }
}

}  // namespace pelmix::shooter
