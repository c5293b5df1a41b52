// The least CPU time that the protocol leaves a server for a move.
#pragma once

#include "bench/load/tally.h"

namespace pelmix::bench {

// Replays the sample's traffic on this thread: one receive call and one inflation for each payload that came in; one
// compression for each distinct payload that went out, and one send call for each receiver. It leaves out JSON, the
// game, acknowledgements, pings, and all waiting and waking.
double FloorMicrosecondsPerMove(const Sample& sample);

}  // namespace pelmix::bench
