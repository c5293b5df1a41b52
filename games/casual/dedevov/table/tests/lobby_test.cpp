/*
 * Compares the room form made from this game's descriptor alone with its expected shape, written
 * out as one string.
 */
#include <gtest/gtest.h>

#include "games/casual/dedevov/descriptor.h"
#include "games/casual/dedevov/records.h"
#include "testing/client/form_shape.h"

namespace pelmix::dedevov {
namespace {

TEST(DedevovLobby, TheFormFillsItsFields) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {99}), "10 15 0 false 0 [] []");
}

}  // namespace
}  // namespace pelmix::dedevov
