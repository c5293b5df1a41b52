// How a screen behaves as a page of the back navigation.
#pragma once

#include <vector>

namespace pelmix {

class Screen;

/// The pages that the client's jumps look for; one page each of Home, RoomList and Room.
enum class PageType { Other, Home, RoomList, Room, Game };

struct PageOptions {
    PageType type = PageType::Other;
    bool isProtected = false;               ///< Never leaves the stack by a back step.
    bool skipIfGameInProgress = false;      ///< Closes itself when it is shown during a game.
    bool WaiteForEndFrame = false;          ///< Reaches the stack only after the current event.
    bool ReBack = false;                    ///< When hidden, closes along with the page above it.
    bool ReBackWihStageObjectTrue = false;  ///< Always closes along with the page above it.
    /// Hidden by its own controls, it is closed: it leaves the stack, so that no later back step shows it again.
    bool ClosesWhenHidden = false;
    bool Landscape = false;

    /// Companions that are shown and hidden with the page.
    std::vector<Screen*> Active_With_ActiveMe;
    std::vector<Screen*> Disable_With_ActiveMe;
    std::vector<Screen*> Active_With_OnBackMe;
    std::vector<Screen*> Disable_With_OnBackMe;
};

}  // namespace pelmix
