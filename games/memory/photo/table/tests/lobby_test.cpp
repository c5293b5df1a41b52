/*
 * Builds the lobby's room forms from the photo-pairs descriptor alone and compares the resulting
 * fields as one line of text.
 */
#include <gtest/gtest.h>

#include "games/memory/photo/descriptor.h"
#include "games/memory/photo/records.h"
#include "testing/client/form_shape.h"

namespace pelmix::photo {
namespace {

TEST(PhotoLobby, TheFormFillsItsFields) {
    const RoomFormList forms(GameDescriptors({Descriptor()}));
    EXPECT_EQ(FormShape(forms, GameKey, {1}), "2 30 0 false 0 [] []");
}

}  // namespace
}  // namespace pelmix::photo
