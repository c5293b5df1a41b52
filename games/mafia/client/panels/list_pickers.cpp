// The pickers that list players in a panel and leave the seats as they are.
#include "games/mafia/client/panels/role_panels.h"
#include "platform/log/log.h"

namespace pelmix::mafia {

// Collects pointers to the seats that pass, orders them and builds one choice for each.
// `actionFor` runs here, once per row, and what it returns is kept for the tap; it must therefore
// own whatever it needs later.
Dialog RolePanels::PlayerList(std::string name, std::string header, const SeatTest& listed,
                              const std::function<std::function<void()>(const std::string&)>& actionFor) const {
    std::vector<const Seat*> seats;
    for (const Seat& seat : _table.activedProfiles) {
        if (listed(seat)) seats.push_back(&seat);
    }
    // Sorting the pointers leaves the order of `activedProfiles` itself untouched.
    std::ranges::sort(seats, {}, &Seat::MyIndex);

    Dialog list{.Name = std::move(name), .Text = std::move(header), .Arrangement = Dialog::Layout::List};
    for (const Seat* seat : seats)
        list.Choices.push_back({.Name = seat->userId, .Action = actionFor(seat->userId), .UserId = seat->userId});
    return list;
}

Dialog RolePanels::PlayerList(std::string name, std::string header, const SeatTest& listed, Code code) {
    // Capturing `code` by reference is enough, as the lambda is called only while the list is
    // being built, and `Sending` keeps its own copies.
    return PlayerList(std::move(name), std::move(header), listed,
                      [&](const std::string& userId) { return Sending(code, {userId}); });
}

void RolePanels::ShowMafiaShot() {
    OpenForPhase(PlayerList("mafiaShot", "تارگت شات شب را انتخاب کنید", _table.LivingOthers(), Code::MafiaShot));
}

void RolePanels::ShowAllPlayerForGuidTarget() {
    Log::Debug("ShowAllPlayerForGuidTarget0 ");
    Dialog list = PlayerList("guided", "استعلام یک نفر را بگیرید", _table.LivingOthers(), Code::TargetOfGuideTarget);
    Log::Debug("ShowAllPlayerForGuidTarget1 {} true", list.Choices.size());
    OpenForPhase(std::move(list));
}

void RolePanels::ShowSoliderTargetUI() {
    _table.ShowMassageOnScreen_FUI("سرباز به شما یک اسلحه اسنایپری داده است، در صورت استفاده تارگت خود را مشخص کنید");
    OpenForPhase(PlayerList("soldiersGun", "شما یک اسلحه اسنایپری دارید تارگت خود را انتخاب کنید",
                            _table.LivingOthers(), Code::SoliderTargetFeedback));
}

void RolePanels::ShowSelectMafiaForKill() {
    constexpr const char* Name = "mineVictim";
    const auto listed = [](const Seat& seat) { return IsAlive(seat) && IsOnMafiaSide(seat); };
    // `OpenForPhase` would record the phase before the night, and `CloseStaleDialogs` would then
    // close the question as soon as the night began. So the dialog is opened directly and its
    // phase is set by hand.
    _table.Open(PlayerList(Name, "یک مافیا را برای قربانی مین انتخاب کنید", listed, Code::SelectedForKill));
    // The question comes just ahead of the night's state.
    _dialogPhases[Name] = Times::Night;
}

// Asks which of the chosen players holds the gun. The answer carries all the chosen ids, and their
// order tells who the holder is.
void RolePanels::ShowJigsawUI(const UserIds& chosen) {
    const auto listed = [&](const Seat& seat) { return IsAlive(seat) && Holds(chosen, seat.userId); };
    Dialog list = PlayerList("jigsawGun", "اسلحه دست کدام شخص باشد ؟", listed, [&](const std::string& holderId) {
        UserIds holderFirst = chosen;
        // Moves the holder to the front and keeps the others in order: from a, b, c with c as the
        // holder comes c, a, b.
        std::ranges::stable_partition(holderFirst, [&](const std::string& id) { return id == holderId; });
        return Sending(Code::JigsawTarget, holderFirst);
    });
    // Emptying `MyTarget` does not change what a row sends, because each row's action already has
    // its own copy of the ids.
    list.OnDisableAction = [this] { MyTarget.clear(); };
    _table.HideNightTargetSelected();
    OpenForPhase(std::move(list));
}

}  // namespace pelmix::mafia
