// The interface through which a room drives the game it hosts.
#pragma once

#include <string>

#include "platform/json/record.h"

namespace pelmix {

class GameHost;
struct Net_UpdateRoom;

// One running game. Every call comes from the room's queue, and an object serves a single game.
//
// A game may end itself (`EndGame`, `EndGameWhithCancel`) from any of these calls, from a timer or from a phase.
// `DisposeGame` then runs at once, but the object lives until the running action has returned and its phases have
// unwound.
class IGameServer {
public:
    virtual ~IGameServer() = default;

    // The room sends nothing for the start: the first view that the game sends is the clients' first news of it.
    // `host` outlives this object.
    virtual void OnStartGame(GameHost& host) = 0;
    // A move in the name of `senderID`, the user of the connection it came on, who need not be a player or even a
    // member. The record may hold anything.
    virtual void OnReceiveData(const AnyRecord& data, const std::string& senderID) = 0;
    // A player left for good. His `HasExitedGame` is set, and he stays a member until the game ends.
    virtual void OnPlayerExited(const std::string& playerID) = 0;
    // A player asks to cancel the game, or takes that back. The game counts the votes.
    virtual void OnPlayerCancelRequest(const Net_UpdateRoom& msg) = 0;
    // The spectator has already been sent `GetDataForSpectator`.
    virtual void OnSpectatorJoined(const std::string& spectatorID) = 0;
    virtual void OnSpectatorLeft(const std::string& spectatorID) = 0;
    // Stops every timer of the game; the room cancels the phase itself.
    virtual void DisposeGame() = 0;
    // The full state that this spectator may see, or nothing to refuse him.
    virtual AnyRecord GetDataForSpectator(const std::string& spectatorID) = 0;
    // The full state for a player who comes back, from the last state that was kept for him. A game whose states say
    // how long a step has yet to run brings that up to date here.
    virtual AnyRecord GetDataForReturningPlayer(const std::string& /*playerID*/, const AnyRecord& lastState) {
        return lastState;
    }
    // A member who lost his connection has just been sent that state again (`GetDataForSpectator` for a spectator). A
    // game whose states lag behind the single events that it sends may send him those now.
    virtual void OnReturned(const std::string& /*userID*/) {}
    // The state for a crash report, or nothing.
    virtual AnyRecord GetCurrentGameData() = 0;
    // A move that came after this game ended, while its room waits for the next one; `senderID` as above. The game is
    // disposed: it may only look at the move, as one that tells its players' late reports apart.
    virtual void OnLateData(const AnyRecord& /*data*/, const std::string& /*senderID*/) {}
};

}  // namespace pelmix
