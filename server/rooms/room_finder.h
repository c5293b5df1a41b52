// Takes a user to a room that he did not name by joining it: a friend's, one to watch, or his own after a login.
#pragma once

#include <string>

namespace pelmix {

struct Net_Follow;
struct RoomContext;

// These may be called from any thread.

// Makes the sender a spectator of a running game, or sends him the waiting room of the user he follows.
void WatchOrFollow(RoomContext& context, const Net_Follow& followData);

// Sends the user his running game, if he has one.
void ReturnUserToGame(RoomContext& context, const std::string& userId);

}  // namespace pelmix
