/*
 * Offers the buttons that suit the player's role and the current phase, remembers which phase each
 * dialog belongs to, and passes the results on to `ResultPanels`. `OpenForPhase` records the phase
 * under the dialog's name, and `CloseStaleDialogs` later closes the dialogs whose phase is no
 * longer that of the state. The menu's entries are built by `OpenNightMenu`; here they only decide
 * whether the menu button is offered. `Reset` clears the selection, the entries and the phase
 * records together.
 */
#include "games/mafia/client/panels/role_panels.h"

#include "games/mafia/client/roles/catalogue.h"

namespace pelmix::mafia {

RolePanels::RolePanels(TableState& table) : _table(table), _results(table) {}

// Builds the list anew on each call, in the order of the offers below. The conditions hold for the
// moment of the call, while the operations run later, when a button is pressed.
std::vector<Choice> RolePanels::Buttons() {
    const MafiaGameDataForClinet& state = _table.gameData;
    const Seat* own = _table.IsSee ? nullptr : _table.GetProfile(_table.myUserId);
    // A spectator, or a player whose seat is not found, leaves `own` null. Every use of `own` must
    // stay behind this flag.
    const bool plays = own && !_table.IsDie;
    const auto is = [&](Rolls roll) { return plays && _table.MyRoll == roll; };
    const bool actsTonight = _table.gameTime == Times::Night && state.CanUseAbility;
    // The `Mohafez` gets the button for a bomb at any seat, the others only for one at their own.
    const bool seesBomb =
        is(Rolls::Mohafez) ? std::ranges::any_of(_table.activedProfiles, &Seat::BombOnMe) : plays && own->BombOnMe;
    const bool guards = (is(Rolls::Guard) || is(Rolls::AdvancedGuard)) && _table.gameTime == Times::WakeUpGuard;
    const bool hasModerator = std::ranges::any_of(state.MiniMafiaGameList, &MiniMafiaGame::IsGod);

    std::vector<Choice> buttons;
    const auto offer = [&](bool applies, const char* name, const char* label, const char* icon, auto operation) {
        if (applies) buttons.push_back({name, label, [this, operation] { (this->*operation)(); }, icon});
    };
    offer(!_nightMenu.empty(), "menu", "منوی اقدام", "flash", &RolePanels::ShowNightMenu);
    // One button serves both shots. It is not tied to a phase, as `MayShootNow` tells the player
    // on pressing why he cannot shoot.
    offer(_table.iHaveRealShot || _table.iHaveFakeShot, "shoot", "شلیک", "crosshairs-gps",
          &RolePanels::PlayShotForTargetOfRifleman);
    offer(_offersAirShot && _table.gameTime == Times::AdjectiveFiringTime, "airShot", "شلیک هوایی", "arrow-up-bold",
          &RolePanels::FireInTheAir);
    offer(seesBomb, "defuse", "خنثی‌سازی بمب", "timer-off", &RolePanels::ShowDeActiveBombPanel);
    offer(guards, "guard", "محافظت یک نفر", "shield", &RolePanels::ShowGuardPanel_target);
    offer(is(Rolls::Matador) && actsTonight, "matador", "هدف ماتادور", "flag-variant", &RolePanels::ShowMatadorUI);
    offer(is(Rolls::Solider) && actsTonight, "soldier", "دادن اسلحه", "target", &RolePanels::ShowSoliderUI);
    offer(std::ranges::count(state.AllRollsInRoom, Rolls::Rifleman) > 0, "gunLog", "شلیک‌ها", "history",
          &RolePanels::ShowRiflemanQueryPanel);
    offer(plays && hasModerator, "callMe", "تماس با ناظر", "phone", &RolePanels::CallMe);
    offer(_table.IsSee, "allRoles", "نقش‌های بازی", "cards", &RolePanels::ShowAllRollListForTamashachi);
    return buttons;
}

// The phase records go as well, so dialogs opened earlier are no longer closed by a change of
// phase.
void RolePanels::Reset() {
    MyTarget.clear();
    _nightMenu.clear();
    _dialogPhases.clear();
    _offersAirShot = false;
    _results.CloseAll();
}

void RolePanels::HideAllPanels() {
    // These must match the names under which the dialogs are opened; a dialog renamed in one place
    // only would stay on screen.
    for (const char* name : {"guessRole", "giveGun", "investigation", "mafiaShot", "finalCard"}) _table.Close(name);
    _results.Close(ResultPanels::Win);
}

// Copies the targets, so the action still sends the same ids after the caller's list has changed
// or gone. It holds a bare `this`, so the panels must outlive it.
std::function<void()> RolePanels::Sending(Code code, UserIds targets, int number) {
    return [=, this] { _table.SendAdditionalActionToServer(code, targets, number); };
}

void RolePanels::OpenForPhase(Dialog dialog) {
    // The name is read before the dialog is moved away on the next line. Opening a dialog of the
    // same name again replaces its phase.
    _dialogPhases[dialog.Name] = _table.gameData.GameTime;
    _table.Open(std::move(dialog));
}

void RolePanels::CloseStaleDialogs() {
    // Closes the dialog and forgets its record in one pass. One opened at night survives further
    // night states and goes with the first state of another phase.
    std::erase_if(_dialogPhases, [this](const auto& opened) {
        const bool isStale = opened.second != _table.gameData.GameTime;
        if (isStale) _table.Close(opened.first);
        return isStale;
    });
}

void RolePanels::ShowRollAbilityPanel(Rolls roll) {
    // `None` asks for the help on the player's own role.
    _results.ShowRollAbilityPanel(roll == Rolls::None ? _table.MyRoll : roll);
}

void RolePanels::ShowAllPlayersAndRollsInEndGame(const std::string& winnerLine,
                                                 const std::vector<RollAndPlayerNameData>& players) {
    _results.ShowAllPlayersAndRollsInEndGame(winnerLine, players);
}

void RolePanels::ShowWinUI(const std::string& text) {
    // With `None` the panel has the text but no role to go with it.
    _results.ShowWinUI(text, Rolls::None);
}

void RolePanels::ShowJokerPanel() {
    _results.ShowWinUI("جوکر برنده شد", Rolls::Joker);
}

void RolePanels::ShowZudiakWinPanel() {
    _results.ShowWinUI("زودیاک برنده شد", Rolls::Zudiak);
}

void RolePanels::ShowAllRollListForTamashachi() {
    Dialog list{.Name = "allRoles", .Text = "نقش‌های این بازی", .Arrangement = Dialog::Layout::List};
    for (const Rolls roll : _table.allRollsInRoom_static) {
        // The moderator's role is left out, and the names below count listed rows, so the
        // numbering has no gap.
        if (roll == Rolls::God) continue;
        list.Choices.push_back({"role" + std::to_string(list.Choices.size()), GetPersianRollName(roll),
                                [this, roll] { ShowRollAbilityPanel(roll); }, GetRollIcon(roll)});
    }
    _table.Open(std::move(list));
}

void RolePanels::CallMe() {
    // A dead player and the moderator send nothing, even if a button from an earlier state is
    // still there to press.
    if (!_table.IsDie && !_table.IamGod) _table.SendAdditionalActionToServer(Code::CallMe, {_table.myUserId});
}

}  // namespace pelmix::mafia
