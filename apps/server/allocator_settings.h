#pragma once

namespace pelmix {

// Call it first thing in the main function.
void SetUpServerAllocator();

}  // namespace pelmix
