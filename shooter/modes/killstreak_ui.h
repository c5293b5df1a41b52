// The kill streaks' screens, as rules the view draws: the match's ability HUD (a slot for each equipped ability, the
// unlock notice one after the other, the execution pop-up) and the lobby's loadout (the abilities by the kills they
// need, one equipped a tier, no more than the slots).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shooter/modes/killstreak_data.h"

namespace pelmix::shooter {

class zv_Input;

// A key's name as a slot shows it: "Alpha3" as "A3", "Keypad1" as "K1".
std::string ReviseInputName(std::string name);

// One HUD slot: the kills still needed while counting, the key once available, grey once used.
struct zv_AbilityUIBinding {
    const zv_KillstreakAbilityInfo* cached = nullptr;
    std::string keyLabel;
    std::string keyText;
    std::string icon;
    float alpha = 1;
    bool keyUI = true;
    bool availableUI = false;

    void Set(const zv_KillstreakAbilityInfo& info, const std::string& buttonName);
    void RefreshCountdown(int currentStreak);
    void Active();
    void Disable();
};

// The notice of an ability just unlocked: its name in capitals and its icon, for the entry animation and the data's
// notice time.
struct zv_AbilityUnlockNotifier {
    // The entry animation's length.
    double showUpAnimation = 0.4;
    bool isShowing = false;
    std::string unlockNotifierText;
    std::string iconImg;
    double hideAt = 0;
};

// An execution's announcement to this peer: friendly or enemy, with the ability's icon.
struct zv_KillStreakExecutionPopUpUI {
    bool shown = false;
    std::string mainText;
    std::string executerIcon;
    bool friendlyUI = false;
    bool enemyUI = false;
    double hideAt = 0;
};

class zv_KillStreakAbilityUI {
public:
    // The HUD's named sounds ("unlock", "execute"), on its own source.
    std::function<void(const std::string&)> PlaySound;

    // The slots of the first equipped abilities, as many as the data's slots, each with the key of its number.
    void Start(zv_KillStreakData& data, zv_Input& input);
    void OnUnlock(const zv_KillstreakAbilityInfo& ability, double now);
    void OnConsumeAbility(const zv_KillstreakAbilityInfo& ability);
    void RefreshCountdowns(int currentStreak);
    // An announcement while the pop-up shows is dropped, not queued.
    void ShowExecuterNotifier(const std::string& text, bool isFriendly, const zv_KillstreakAbilityInfo& info,
                              double now);
    // The notice's and the pop-up's timers.
    void Update(double now);

    const std::vector<zv_AbilityUIBinding>& Slots() const { return _slots; }
    const zv_AbilityUnlockNotifier& UnlockNotifier() const { return _notifier; }
    const zv_KillStreakExecutionPopUpUI& ExecutionPopUp() const { return _popup; }
    size_t Pending() const { return _pendingNotifier.size(); }

private:
    zv_AbilityUIBinding* SlotOf(const zv_KillstreakAbilityInfo& ability);
    void ShowNotice(const zv_KillstreakAbilityInfo& ability, double now);
    void OnNotifierFinish(double now);

    zv_KillStreakData* _data = nullptr;
    std::vector<zv_AbilityUIBinding> _slots;
    std::deque<const zv_KillstreakAbilityInfo*> _pendingNotifier;
    zv_AbilityUnlockNotifier _notifier;
    zv_KillStreakExecutionPopUpUI _popup;
};

// The loadout screen's lists: a tier of kills with its items, an item an ability.
struct zv_KillStreakSelectorItem {
    AbilityType AbilityInfo = AbilityType::None;
    size_t Group = 0;
    bool selectionIndicator = false;
    bool equippedIndicator = false;
    bool equipButton = true;
    bool unEquipButton = false;
    bool unselectable = false;
    float alpha = 1;

    void SetUnselectable(bool value);
};

struct zv_KillStreakSelectorGroup {
    std::string headerText;
    int KillsRequired = 0;
    // The tier's equipped item, an index into the list's items; -1 for none.
    int SelectedItem = -1;
    std::vector<size_t> groupItems;
};

// The detail panel: the selected ability's name, description and icon.
struct zv_KillStreakSelector {
    std::string selectedText, descriptionText, selectedIcon;

    void SetSelection(const zv_KillstreakAbilityInfo* abilityInfo);
};

class zv_KillStreakSelectorList {
public:
    explicit zv_KillStreakSelectorList(zv_KillStreakData& data) : _data(data) {}

    // Built once, then the equipped abilities marked: later openings reuse the items.
    void Open();
    void OnSelect(size_t item);
    void Equip(size_t item, bool uiOnly = false);
    void Unequip(size_t item);
    void UnequipAll();
    void SetupUnselectables();

    const std::vector<zv_KillStreakSelectorGroup>& Groups() const { return groupItems; }
    const std::vector<zv_KillStreakSelectorItem>& Items() const { return instanceItems; }
    const zv_KillStreakSelector& Detail() const { return _detail; }
    // The item of an ability; -1 when it has none.
    int ItemOf(AbilityType id) const;

private:
    zv_KillStreakData& _data;
    std::vector<zv_KillStreakSelectorItem> instanceItems;
    std::vector<zv_KillStreakSelectorGroup> groupItems;
    zv_KillStreakSelector _detail;
    bool _built = false;
};

}  // namespace pelmix::shooter
