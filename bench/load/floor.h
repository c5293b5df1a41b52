// The least CPU time that the protocol leaves a server for a move.
#pragma once

#include "bench/load/tally.h"

namespace pelmix::bench {

// Replays the sample's traffic on this thread: one receive call and one inflation for each payload that came in; one
// compression for each distinct payload that went out, in the server's form, with a room's part compressed once for
// the viewers that follow each other, and one send call for each receiver. It leaves out JSON, the
// game, acknowledgements, pings, and all waiting and waking.
double FloorMicrosecondsPerMove(const Sample& sample);

// The median compressed room update, with a game's state or without, as a viewer receives it.
double MedianStateBytes(const Sample& sample);

}  // namespace pelmix::bench
