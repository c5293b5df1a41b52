// The bomber's bomb with its code, and the anarchist's grenade with its pin.
#include "games/mafia/client/panels/role_panels.h"

namespace pelmix::mafia {
namespace {

constexpr int BombPasswords = 4;
constexpr int GrenadePins = 7;

// The keys 1 to `last`, each named by its digit.
Dialog Keypad(std::string name, std::string text, int last, const std::function<void(int)>& press) {
    // The loop variable and the handler are copied into each choice, because a key is pressed long
    // after this function has returned.
    Dialog pad{.Name = std::move(name), .Text = std::move(text), .Arrangement = Dialog::Layout::Pad};
    for (int key = 1; key <= last; ++key)
        pad.Choices.push_back({std::to_string(key), std::to_string(key), [press, key] { press(key); }});
    return pad;
}

}  // namespace

// Closes a code pad that is still open before asking again. The answer "no" carries no action, so
// nothing is sent for it.
void RolePanels::ShowBomberPanel() {
    _table.Close("bombPassword");
    OpenForPhase({"useBomb",
                  "امشب از بمب خود استفاده می‌کنید؟",
                  {{"yes", "بله", [this] { InitializeBombForProfiles(); }}, {"no", "خیر"}}});
}

// Arms the living seats; a tap opens the code pad for that seat, and only the pressed key sends
// anything. bind_front stores its own copy of the user id, so the pad does not depend on the Seat
// reference.
void RolePanels::InitializeBombForProfiles() {
    _table.ArmSeats(IsAlive, [this](Seat& seat) {
        Dialog pad = Keypad("bombPassword", "رمز بمب را انتخاب کنید", BombPasswords,
                            std::bind_front(&RolePanels::SendBomberTargetToServer, this, seat.userId));
        pad.UserId = seat.userId;
        OpenForPhase(std::move(pad));
    });
}

// Disarms the seats last, once the target and its code are sent, so that no second pad is opened
// from them.
void RolePanels::SendBomberTargetToServer(const std::string& targetOfBomber, int password) {
    _table.SendAdditionalActionToServer(Code::BomberTarget, {targetOfBomber, std::to_string(password)});
    _table.ShowNightTargetSelected(targetOfBomber);
    _table.RemoveAllListenersOfProfiles();
}

void RolePanels::ShowDeActiveBombPanel() {
    _table.Open(Keypad("defuse", "رمز بمب را حدس بزنید. حدس نادرست شما را می‌کشد!",
                       BombPasswords, std::bind_front(&RolePanels::SendDeActiveBombPasswordToServer, this)));
}

void RolePanels::SendDeActiveBombPasswordToServer(int password) {
    _table.SendAdditionalActionToServer(Code::DeActiveBomb, {std::to_string(password)});
    // The mark goes as soon as a guess is sent, right or wrong, without waiting for an answer.
    // GetProfile can return null, hence the test.
    if (Seat* own = _table.GetProfile(_table.myUserId)) own->BombOnMe = false;
}

void RolePanels::ActiveAnarchistSelectTarget() {
    _table.ArmSeats(IsAlive, [this](Seat& seat) {
        Dialog pad =
            Keypad("grenadePin", " ضامن نارنجک را انتخاب کنید : ", GrenadePins, [this, id = seat.userId](int pin) {
                // The pin goes as a number beside the list, whereas the bomb's code is sent as
                // text inside it.
                _table.SendAdditionalActionToServer(Code::AnashistTarget, {id}, pin);
                _table.SelectedToNightTargetManager(IconBank::IconName::Target, id);
            });
        pad.UserId = seat.userId;
        OpenForPhase(std::move(pad));
    });
}

}  // namespace pelmix::mafia
