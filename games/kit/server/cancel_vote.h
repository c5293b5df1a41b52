// The players' vote to end a game without a result.
#pragma once

namespace pelmix {

class ActiveRoomSession;
struct Net_UpdateRoom;

// Casts the sender's vote, or withdraws the one he has cast, and shows that to the room. True when more than half of
// the players still in the game want it cancelled; robots count among them and never vote.
[[nodiscard]] bool ToggleCancelVote(ActiveRoomSession& session, const Net_UpdateRoom& request);

}  // namespace pelmix
