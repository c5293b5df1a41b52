#include "testing/games/harness_faults.h"

#include "games/cards/shelem/driver/driver.h"

namespace pelmix::shelem {
namespace {

// The catalogue plays it from many seeds.
TEST(ShelemRandomPlay, TheHarnessNoticesWhatItLooksFor) {
    ExpectTheHarnessNoticesFaults<Driver>();
}

}  // namespace
}  // namespace pelmix::shelem
