/*
 * Each action leaves the queue before it runs, so it may post more.
 */
#include "testing/games/held_pool.h"

namespace pelmix {

// Something must be waiting, because an empty deque has no front.
void HeldPool::RunFirst() {
    Action first = std::move(Held.front());
    Held.pop_front();
    first();
}

void HeldPool::RunAll() {
    while (!Held.empty()) RunFirst();
}

}  // namespace pelmix
