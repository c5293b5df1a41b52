// What the controller's units work on: the shared state, the role panels, the voice, and the table's own switches.
#pragma once

#include "games/mafia/client/controller/arrows.h"
#include "games/mafia/client/controller/table_voice.h"
#include "games/mafia/client/state/role_panels.h"
#include "platform/async/scope.h"

namespace pelmix::mafia {

// They start afresh with each table.
struct TableSwitches {
    bool isInitializedForFirstGetData = false;
    bool isHidedUI = false;                // the night's panels have been put away for this day
    bool initedShowMassageaPanel = false;  // today's notice on what befell the viewer has been shown
    bool OffersGameQuery = false;
    Duration HideVotButtonUntil{};
    bool IsPickingColor = false;
    std::optional<Duration> DarkFrom;
    // The server's word that the citizens' guns may now be used, and that the colour marks are in play.
    bool CanUseRiflemanGun = false;
    bool IsActivdColorFullSystem = false;

    bool ShowsRoleTags = false;
    std::string SelectedUserIdForGodAction;
    std::string ArmedGodTool;  // the label of the tool that a tap on a seat will use
};

struct TableContext {
    TableContext(TableState& table, IRolePanels& panels, Scope& shown) : Table(table), Panels(panels), Shown(shown) {}

    TableState& Table;
    IRolePanels& Panels;
    // Cancelled when the table is hidden.
    Scope& Shown;
    TableVoice Voice{Table};
    mafia::Arrows Arrows{Table};
    TableSwitches Switches;

    Event<> StopSoundRequested;
    Event<> TimerPanelRequested;
};

}  // namespace pelmix::mafia
