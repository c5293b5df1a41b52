// Which page of the action menu a viewer of a Coup state is offered, and what the table's texts say about it. Plain
// functions of the state, so that every rule of the menu is tested without a window.
#pragma once

#include <string>

#include "games/bluffing/coup/records.h"
#include "games/bluffing/coup/rules.h"

namespace pelmix::coup {

// The pages of the action menu.
enum class MenuPage {
    Turn = 0,           // the viewer's turn
    AssaultTarget = 1,  // HaveB, Challenge, Confirm
    RansomTarget = 2,   // HaveF, HaveS, Challenge, Confirm
    Doubt = 3,          // Challenge, Confirm
    ForeignAid = 4,     // HaveD, Confirm
    SameSide = 5,       // Confirm
    Bomb = 6,           // TransferBomb, NeutralizeBomb, Confirm
    Anarchist = 7,      // the anarchist's bomb
    InspectorTurn = 8,  // the turn page of rooms with the inspector
    Inspector = 9,      // the inspection
};

// What the menu shows for one state: menu one is the page, menu two the coup.
struct MenuState {
    bool Open = false;
    bool Enabled = false;
    bool CoupEnabled = false;
    MenuPage Page = MenuPage::Turn;
};

MenuState MenuFor(const CoupGame& game, const std::string& viewer, bool spectator);

// The turn page of the room: page 8 takes the place of page 0 where the inspector plays.
MenuPage TurnPage(const CoupGame& game);

// The banner's case of a turn action, -1 for one that has none.
int ActionCase(std::string_view usedRole1);
// The banner's title of a case.
const char* ActionTitle(int actionCase);
// Whether the banner of this action shows its target.
bool ShowsTarget(std::string_view usedRole1);

// The text that goes with the lose-a-card menu.
std::string DestroyedReason(const CoupGame& game);

// What the card lets its holder claim.
const char* CardHelp(std::string_view card, bool inspector);

}  // namespace pelmix::coup
