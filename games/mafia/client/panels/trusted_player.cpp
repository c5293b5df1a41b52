// The trusted player ("adjective") names two suspects and fires two guns, of which the Godfather loads one.
#include <fmt/core.h>

#include "games/mafia/client/panels/role_panels.h"

namespace pelmix::mafia {
namespace {

// Serves for the suspects as well as for the shots: the second pick ends either choice.
constexpr std::size_t GunCount = 2;

}  // namespace

// Sends the whole list after each pick: first {p4}, then {p4, p7}. The second pick disarms the
// seats and withdraws the shot in the air. Callers keep out repeated seats and a third pick.
void RolePanels::AddGunTarget(const std::string& target, Code code) {
    MyTarget.push_back(target);
    _table.SendAdditionalActionToServer(code, MyTarget);
    if (MyTarget.size() < GunCount) return;
    PlayConfirmSound();
    _table.RemoveAllListenersOfProfiles();
    _offersAirShot = false;
}

void RolePanels::AdjectiveSelectTargetTarget() {
    _table.ShowMassageOnScreen_FUI(" روی پروفایل تارگت های خودتون کلیک کنید. دو تارگت باید انتخاب کنید.");
    // Cleared before the check for the dead, so that picks from an earlier choice do not linger.
    MyTarget.clear();
    if (_table.IsDie) return;
    _table.HideNightTargetSelected();
    _table.ArmSeats(IsAlive, [this](Seat& seat) {
        if (!Holds(MyTarget, seat.userId)) AddGunTarget(seat.userId, Code::AdjectiveTargets);
    });
}

void RolePanels::AdjectiveFiringSelectTarget(const UserIds& suspects) {
    _table.ShowMassageOnScreen_FUI(
        "پروفایل تارگتهای خودتون را انتخاب کنید. هر کس را اول انتخاب کنید گان اول روی آن شلیک میشود. هر کس را دوم انتخاب کنید گان دوم روی آن شلیک میشود. \n **یا دکمه 'شلیک هوایی' را بزنید.**");
    MyTarget.clear();
    if (_table.IsDie) return;
    _table.HideNightTargetSelected();
    _offersAirShot = true;
    // The filter borrows `suspects` for the length of this call, while the handler, which runs
    // later, captures nothing but the panels.
    _table.ArmSeats([&](const Seat& seat) { return IsAlive(seat) && Holds(suspects, seat.userId); },
                    [this](Seat& seat) {
                        // One seat cannot take both guns. The shot in the air has no such check,
                        // so both guns may go that way.
                        if (Holds(MyTarget, seat.userId)) return;
                        AddGunTarget(seat.userId, Code::AdjectiveTargets2);
                        _table.ShowMassageOnScreen_FUI(fmt::format("تارگت برای گان {0} ثبت شد.", MyTarget.size()));
                    });
}

void RolePanels::FireInTheAir() {
    // Counts the picks of seats too: after one seat and one shot in the air both guns are spent.
    if (MyTarget.size() >= GunCount) return;
    AddGunTarget(AirShot, Code::AdjectiveTargets2);
    _table.ShowMassageOnScreen_FUI(fmt::format("شلیک هوایی برای گان {0} ثبت شد.", MyTarget.size()));
}

void RolePanels::ShowCapoPanelForGodfather() {
    // Both answers send the same code without a target and differ in the marker for the real gun.
    if (_table.MyRoll != Rolls::Godfather) return;
    OpenForPhase({"gunOrder",
                  "کدام گان معتمد جنگی باشد؟",
                  {{"first", "گان اول", Sending(Code::CapoSelectGunSort, {}, FirstGunIsReal)},
                   {"second", "گان دوم", Sending(Code::CapoSelectGunSort, {}, SecondGunIsReal)}}});
}

}  // namespace pelmix::mafia
