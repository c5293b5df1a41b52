// A scripted player's operator: confirmed ("OpReady") once he is in a room, as the app's lobby choice is, so that
// the server's clock need not wait for it. Header only: the match's, the runtime's and the probes' fixtures use it.
#pragma once

#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix {

inline void SetOperatorReady(shooter::zv_ShooterSession& session, bool ready) {
    shooter::PropertyTable table;
    table.Set(std::string(shooter::Keys::OperatorReadyKey), ready);
    session.Network.SetPlayerProperties(session.Network.LocalPlayer(), table);
}

inline void ConfirmOperatorInRoom(shooter::zv_ShooterSession& session) {
    if (session.Settings.DedicatedServer || !session.Network.InRoom()) return;
    const shooter::PlayerPtr local = session.Network.LocalPlayer();
    if (local && !local->CustomProperties->Has(shooter::Keys::OperatorReadyKey)) SetOperatorReady(session, true);
}

}  // namespace pelmix
