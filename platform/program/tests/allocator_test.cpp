#include "platform/program/allocator.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace pelmix {
namespace {

TEST(HeapFigures, CountWhatTheProgramHolds) {
    // A sanitizer's allocator stands in for every allocator and keeps counts of its own, which no server reads.
    if (dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes")) GTEST_SKIP() << "a sanitizer's allocator";
    constexpr size_t Blocks = 256, BlockBytes = 64 << 10;
    const HeapFigures before = ReadHeapFigures();
    std::vector<std::unique_ptr<char[]>> held;
    for (size_t i = 0; i < Blocks; ++i) {
        held.emplace_back(new char[BlockBytes]);
        std::memset(held.back().get(), 1, BlockBytes);
    }
    const HeapFigures during = ReadHeapFigures();
    // An allocator may bring its counts of a thread's blocks up to date a few blocks late.
    EXPECT_GE(during.InUse, before.InUse + Blocks * BlockBytes * 3 / 4);
    EXPECT_GE(during.Held, during.InUse);
    held.clear();
    EXPECT_LE(ReadHeapFigures().InUse, during.InUse - Blocks * BlockBytes / 2);
}

}  // namespace
}  // namespace pelmix
