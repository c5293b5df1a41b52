// What each viewer of a game of RoreZared is shown. Every secret that could leave the server passes through here: the
// roles, the diamonds in a pocket and what the box holds.
#pragma once

#include "games/bluffing/rorezared/rules.h"

namespace pelmix::rorezared {

// What a view announces. A box text in it reaches only whoever may look into the box: the godfather while it is shown
// to him, and the holder when it comes to him; the others learn only who holds it.
struct Announcement {
    Actions Action = Actions::None;
    std::string TargetId;
    std::string SenderId;
};

// `wait` above zero becomes the timer bar's seconds.
RoreZaredAction PlayerView(const RoreZaredRoom& room, const std::string& viewer, const Announcement& event = {},
                           Duration wait = {});
RoreZaredAction SpectatorView(const RoreZaredRoom& room, const Announcement& event = {}, Duration wait = {});

// The event that tells a table which step runs, for a view sent in the middle of it.
Announcement StepEvent(const RoreZaredRoom& room);

// A bare event, as everybody receives it.
RoreZaredAction Event(const RoreZaredRoom& room, Actions action, std::string targetId = "", std::string senderId = "");

// Whether the viewer may see this entry's role and diamonds.
bool SeesRole(const RoreZaredRoom& room, const std::string& viewer, const RoreZaredPlayer& player);
bool SeesDiamonds(const RoreZaredRoom& room, const std::string& viewer, const RoreZaredPlayer& player);

}  // namespace pelmix::rorezared
