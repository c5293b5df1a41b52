#include "testing/games/harness_faults.h"

#include "games/cards/hokm2/driver/driver.h"

namespace pelmix::hokm2 {
namespace {

// The catalogue plays it from many seeds.
TEST(Hokm2RandomPlay, TheHarnessNoticesWhatItLooksFor) {
    ExpectTheHarnessNoticesFaults<Driver>();
}

}  // namespace
}  // namespace pelmix::hokm2
