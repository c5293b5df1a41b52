// A game's own check that the harness notices what it looks for, with a fault that any driver can be given. (That it
// finds a secret sent by a game that marks its hands, with no leak code of the game's own, the kit's tests show.)
#pragma once

#include <gmock/gmock.h>

#include "testing/games/random_play.h"

namespace pelmix {

// Plays `Driver` offering legal moves as illegal ones: the harness must report a refused move that changed the game.
template <class Driver>
void ExpectTheHarnessNoticesFaults(uint64_t seed = 1) {
    struct TakesLegalMovesForIllegal : Driver {
        AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
            return this->LegalMove(game, member);
        }
    } cheating;

    using testing::Contains, testing::HasSubstr;
    EXPECT_THAT(PlayRandomGame(cheating, seed).Problems, Contains(HasSubstr("changed the game")));
}

}  // namespace pelmix
