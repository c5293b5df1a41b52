// The pickers that are nothing but taps on seats.
#include "games/mafia/client/panels/role_panels.h"
#include "platform/log/log.h"

namespace pelmix::mafia {

// Callers return at once when this gives true, so a refused tap tells the player why and leaves
// MyTarget as it was.
bool RolePanels::RefuseExcluded(const Seat& seat) {
    const bool isExcluded = Holds(_table.gameData.NotSelectUsersForTarget, seat.userId);
    if (isExcluded) _table.ShowMassageOnScreen_FUI("نمیتوانید این شخص را انتخاب کنید");
    return isExcluded;
}

// MyTarget is a sliding window over the last `count` different taps: with count 2, taps on p6, p7
// and p8 leave p7 and p8. With sendBySelect the list goes out on each accepted tap, however short.
// Otherwise it goes out once it is full, and again whenever a later tap changes it.
void RolePanels::ActiveSelectTarget(Code code, bool dead, bool sendBySelect, int count) {
    MyTarget.clear();
    const Seat* own = _table.GetProfile(_table.myUserId);
    // The dead pick nobody, except the angel. This exit comes after the list is emptied, so no
    // earlier picks linger.
    if (!own || (own->isDie && _table.MyRoll != Rolls::angel)) return;

    _table.HideNightTargetSelected();
    const auto pick = [=, this](Seat& seat) {
        // A second tap on a picked seat changes nothing and sends nothing. The Mafia's shot alone
        // passes over the exclusion list.
        if (Holds(MyTarget, seat.userId) || (code != Code::MafiaShot && RefuseExcluded(seat))) return;
        MyTarget.push_back(seat.userId);
        if (std::ssize(MyTarget) > count) MyTarget.erase(MyTarget.begin());
        // All seats are repainted, not just the tapped one, because the pick that fell out of the
        // window must lose its mark.
        for (Seat& any : _table.activedProfiles) any.Set(Mark::selectedToNightTarget, Holds(MyTarget, any.userId));
        if (sendBySelect || std::ssize(MyTarget) >= count) _table.SendAdditionalActionToServer(code, MyTarget);
    };
    _table.ArmSeats([dead](const Seat& seat) { return seat.isDie == dead; }, pick);
}

void RolePanels::ActiveLoverShotPanel() {
    constexpr int Victims = 2;
    // Sending by select means that the first tap sends one victim and the second sends both.
    ActiveSelectTarget(Code::LoverRevengeShot, false, true, Victims);
    _table.ShowMassageOnScreen_FUI("روی دو پروفایل برای کشتن کلیک کنید");
}

// Nothing is sent from here: the tap that brings the list to `count` hands it to ShowJigsawUI.
void RolePanels::ActiveJigsawSelectTarget(int count) {
    Log::Debug("ActiveJigsawSelectTarget {}", count);
    MyTarget.clear();
    _table.HideNightTargetSelected();
    _table.ArmSeats(IsAlive, [this, count](Seat& seat) {
        if (Holds(MyTarget, seat.userId) || RefuseExcluded(seat)) return;
        if (std::ssize(MyTarget) > count) MyTarget.clear();
        MyTarget.push_back(seat.userId);
        seat.Set(Mark::selectedToNightTarget);
        if (std::ssize(MyTarget) == count) ShowJigsawUI(MyTarget);
    });
}

// One tap settles the matter, with no change of mind as in ActiveSelectTarget. The exclusion list
// is not asked either, so `pickable` must rule out whatever may not be chosen.
void RolePanels::ArmConfirmedPick(const SeatTest& pickable, Code code) {
    _table.ArmSeats(pickable, [this, code](Seat& seat) {
        _table.SendAdditionalActionToServer(code, {seat.userId});
        PlayConfirmSound();
        if (code == Code::SendGuardTarget_2_ToServer) seat.Set(Mark::negahbatTarget);
        if (code == Code::SendTargetOfFinalCart) seat.Set(Mark::selectedToNightTarget);
        // Disarming the seats keeps a second tap from sending another target.
        _table.RemoveAllListenersOfProfiles();
    });
}

void RolePanels::ShowGeneralUI() {
    ArmConfirmedPick(IsAlive, Code::SendTargetOfGeneral);
}

void RolePanels::ShowRosvagharUI() {
    _table.ShowMassageOnScreen_FUI(
        "یک بازیکن را انتخاب کنید، فردی که انتخاب میکنید بلافاصله نقشش برای همه آشکار میشود");
    ArmConfirmedPick(_table.LivingOthers(), Code::RosvagharTarget);
}

void RolePanels::ShowGuardPanel_2() {
    ArmConfirmedPick(_table.LivingOthers(), Code::SendGuardTarget_2_ToServer);
}

void RolePanels::ShowGuardPanel_target() {
    // The seats stay armed after a tap, so another tap sends a new target, unlike in
    // ShowGuardPanel_2.
    _table.ArmSeats(_table.LivingOthers(), [this](Seat& seat) {
        _table.SendAdditionalActionToServer(Code::SendGuardTargetToServer, {seat.userId});
        _table.SelectedToNightTargetManager(IconBank::IconName::Defance, seat.userId);
        PlayConfirmSound();
    });
}

void RolePanels::ShowMatadorUI() {
    const auto pickable = [others = _table.LivingOthers()](const Seat& seat) {
        return others(seat) && seat.MagicianCanTargetMe;
    };
    _table.ArmSeatsOnce(pickable, Code::MatadorTarget);
}

void RolePanels::ShowSoliderUI() {
    _table.ShowMassageOnScreen_FUI("لطفا یک نفر را برای دادن اسلحه انتخاب کنید");
    _table.ArmSeats(IsAlive, [this](Seat& seat) {
        // The former mark goes first, so that the chosen seat alone carries it.
        _table.HideNightTargetSelected();
        seat.Set(Mark::selectedToNightTarget);
        _table.SendAdditionalActionToServer(Code::SoliderTarget, {seat.userId});
        _table.RemoveAllListenersOfProfiles();
    });
}

void RolePanels::InitializeSodagaryUIForBazporsSenario() {
    _table.ShowMassageOnScreen_FUI("یک یار مافیای خود را انتخاب کنید");
    // The first of two steps. Nothing is sent yet; the chosen mate's id is handed on to the second
    // step.
    _table.ArmSeats([](const Seat& seat) { return IsAlive(seat) && IsOnMafiaSide(seat); },
                    [this](Seat& trader) {
                        PlayConfirmSound();
                        InitializeSodagaryForBasporsSenario_SelectCitizian(trader.userId);
                    });
}

// The handler keeps its own copy of traderId, because the tap comes after this call has returned
// and the reference may be gone by then.
void RolePanels::InitializeSodagaryForBasporsSenario_SelectCitizian(const std::string& traderId) {
    _table.ShowMassageOnScreen_FUI("حال شهروند را انتخاب کنید");
    _table.ArmSeats([](const Seat& seat) { return IsAlive(seat) && !IsOnMafiaSide(seat); },
                    [this, traderId](Seat& citizen) {
                        // Both ids travel in one action, and their order tells them apart: the
                        // Mafia's player first, the citizen second.
                        _table.SendAdditionalActionToServer(Code::SodagaryInBazpors, {traderId, citizen.userId});
                        PlayConfirmSound();
                        _table.RemoveAllListenersOfProfiles();
                    });
}

}  // namespace pelmix::mafia
