// A held key's auto-repeat as the X server tells it to one connection. By default the server sends each repeat as a
// release and a press, which the window system tells from a real release only while the press is already queued; with
// detectable auto-repeat on, a held key sends presses alone and one release when it is let go.
#pragma once

struct xcb_connection_t;

namespace pelmix::shooter {

// Asks the server for detectable auto-repeat on this connection: true when its answer says the flag is on; false when
// it refuses, has no keyboard extension or answers nothing.
bool SetDetectableAutoRepeat(xcb_connection_t* connection);

}  // namespace pelmix::shooter
