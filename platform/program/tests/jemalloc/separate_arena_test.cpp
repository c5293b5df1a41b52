// Linked with jemalloc, which keeps arenas apart.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/program/allocator.h"

namespace pelmix {
namespace {

TEST(SeparateArena, GivesTheBlocksMadeInsideItsScopeAloneAndTakesAnyBlockBackAnywhere) {
    const SeparateArena arena;
    ASSERT_TRUE(arena.Exists());
    // Sizes of the blocks kept at hand by the thread as well as of larger ones; the thread's cache holds some of each
    // made before the scope, which must not be handed out inside it.
    const std::vector<size_t> sizes = {16, 48, 128, 256, 448, 4096, 64 << 10};
    std::vector<std::unique_ptr<char[]>> warm;
    for (const size_t size : sizes) {
        for (int i = 0; i < 8; ++i) warm.emplace_back(new char[size]);
    }
    warm.clear();
    const std::optional<unsigned> own = ArenaOf(std::make_unique<char[]>(64).get());
    ASSERT_TRUE(own.has_value());

    std::vector<std::unique_ptr<char[]>> inside, outside;
    {
        const AllocatingFrom apart(arena);
        for (const size_t size : sizes) inside.emplace_back(new char[size]);
    }
    for (const size_t size : sizes) outside.emplace_back(new char[size]);
    const std::optional<unsigned> separate = ArenaOf(inside.front().get());
    ASSERT_TRUE(separate.has_value());
    EXPECT_NE(*separate, *own);
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(ArenaOf(inside[i].get()), separate) << sizes[i] << " bytes inside";
        EXPECT_EQ(ArenaOf(outside[i].get()), own) << sizes[i] << " bytes outside";
    }

    // Blocks of the separate arena freed outside its scope, of the thread's inside it, and either on another thread.
    {
        const AllocatingFrom apart(arena);
        outside.resize(sizes.size() / 2);
        inside.emplace_back(new char[128]);
    }
    inside.resize(sizes.size() / 2);
    std::thread([&] {
        inside.clear();
        outside.clear();
    }).join();
    // Made again after all those frees, the blocks still come from their own side.
    {
        const AllocatingFrom apart(arena);
        for (const size_t size : sizes) inside.emplace_back(new char[size]);
    }
    for (const size_t size : sizes) outside.emplace_back(new char[size]);
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(ArenaOf(inside[i].get()), separate) << sizes[i] << " bytes inside, made again";
        EXPECT_EQ(ArenaOf(outside[i].get()), own) << sizes[i] << " bytes outside, made again";
    }
}

}  // namespace
}  // namespace pelmix
