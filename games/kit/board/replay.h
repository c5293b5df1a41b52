// How long a table takes to replay a strike that the server has played to rest, for the turn after it to wait on.
#pragma once

namespace pelmix::board {

// A lead-in of two seconds, then one step a frame at 60 frames a second, but for the last step of each batch, which
// the table folds into the frame before.
inline float ReplaySeconds(int steps, int batches) {
    return static_cast<float>(steps - batches) / 30.0f * 0.5f + 2.0f;
}

}  // namespace pelmix::board
