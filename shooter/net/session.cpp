/*
 * Builds one participant's parts around a shared session reference, and drives them by frame
 * through the transport.
 */
#include "shooter/net/session.h"

#include "shooter/net/dedicated_server.h"

namespace pelmix::shooter {

// Members are built in the order of their declaration, so Callbacks exists before TeamVoice
// subscribes to it.
zv_ShooterSession::zv_ShooterSession(const Clock& clock, Random random, IShooterWorld& world,
                                     ShooterSessionSettings settings)
    : SessionClock(clock),
      Chance(random),
      World(world),
      Settings(std::move(settings)),
      RoomState(*this),
      Lobby(*this),
      Transport(*this),
      Network(*this),
      TeamVoice(*this),
      _start(clock.Now()) {
    Identity.Initialize(Settings.ConfiguredClientId, Settings.Arguments, Settings.DataFolder);
}

// Counts from _start, so a session begins near 0 whatever the clock shows.
double zv_ShooterSession::Now() const {
    return std::chrono::duration<double>(SessionClock.Now() - _start).count();
}

void zv_ShooterSession::Update(std::chrono::milliseconds wait) {
    ++_frames;
    Transport.Update(wait);
}

void zv_ShooterSession::RequestReturnToLobby() {
    if (Bootstrap) return Bootstrap->ReturnToLobbyScene();
    World.ReturnToLobbyScene();
}

}  // namespace pelmix::shooter
