// A held key's auto-repeat as the X server tells it to one connection. By default the server sends each repeat as a
// release and a press, which the window system tells from a real release only while the press is already queued; with
// detectable auto-repeat on, a held key sends presses alone and one release when it is let go.
#pragma once

#include <optional>

struct xcb_connection_t;

namespace pelmix::shooter {

// Asks the server for detectable auto-repeat on this connection: true when its answer says the flag is on.
bool SetDetectableAutoRepeat(xcb_connection_t* connection);
// Whether the server has detectable auto-repeat on for this connection, asked without changing it; none when the
// server has no keyboard extension or answers nothing.
std::optional<bool> DetectableAutoRepeat(xcb_connection_t* connection);

}  // namespace pelmix::shooter
