// A game's own check that the harness notices what it looks for, with two faults that any driver can be given.
#pragma once

#include <gmock/gmock.h>

#include "testing/games/random_play.h"

namespace pelmix {

// Plays `Driver` once taking every view's secrets as sent to somebody else, and once offering legal moves as illegal
// ones: the harness must report a secret sent and a refused move that changed the game.
template <class Driver>
void ExpectTheHarnessNoticesFaults(uint64_t seed = 1) {
    struct TakesOwnSecretsForOthers : Driver {
        std::string FindLeak(const DrivenGame& game, const std::string&, const AnyRecord& data) override {
            return Driver::FindLeak(game, "somebody else", data);
        }
    } leaking;
    struct TakesLegalMovesForIllegal : Driver {
        AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
            return this->LegalMove(game, member);
        }
    } cheating;

    using testing::Contains, testing::HasSubstr;
    EXPECT_THAT(PlayRandomGame(leaking, seed).Problems, Contains(HasSubstr("was sent a secret")));
    EXPECT_THAT(PlayRandomGame(cheating, seed).Problems, Contains(HasSubstr("changed the game")));
}

}  // namespace pelmix
