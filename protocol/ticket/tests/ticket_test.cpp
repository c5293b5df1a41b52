/*
 * Checks tickets and team voice grants at their edges: the last second of a ticket's life and the
 * first one after it, spliced and wrongly keyed tokens, and a token of one kind offered as the
 * other. Time comes from a virtual clock that the tests advance by hand, so expiry needs no
 * waiting.
 */
#include "protocol/ticket/ticket.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/crypto/crypto.h"

namespace pelmix {
namespace {

TEST(Ticket, NamesItsHolderForFiveMinutes) {
    VirtualLoop clock;
    const TicketSigner signer(clock, "secret");
    const std::string ticket = signer.Sign({"42", "7", AccountType::VipModerator});
    clock.Advance(299s);
    EXPECT_EQ(signer.Check(ticket).value().UserId, "42");
    EXPECT_EQ(signer.Check(ticket).value().OwnedClanId, "7");
    EXPECT_EQ(signer.Check(ticket).value().Account, AccountType::VipModerator);
    // Now 300 seconds have passed and the expiry equals the present second, which already counts
    // as lapsed.
    clock.Advance(1s);
    EXPECT_FALSE(signer.Check(ticket));
}

TEST(Ticket, RefusesForgeries) {
    VirtualLoop clock;
    const TicketSigner signer(clock, "secret");
    const std::string mine = signer.Sign({"42"}), other = signer.Sign({"43"});
    // User 43's ticket up to its first dot, joined to user 42's from the dot on: two genuine
    // halves that don't belong together.
    const std::string spliced = other.substr(0, other.find('.')) + mine.substr(mine.find('.'));
    for (const std::string& ticket : {std::string(), std::string("."), spliced, mine + "A",
                                      TicketSigner(clock, "guess").Sign({"42"}), SignToken("secret", "no json")}) {
        EXPECT_FALSE(signer.Check(ticket)) << ticket;
    }
    // The payload names a user and an expiry far ahead, so neither of these can be the ground for
    // refusal.
    EXPECT_FALSE(TicketSigner(clock, "").Check(SignToken("", R"({"u":"42","x":99999999999})")));
}

TEST(TeamVoiceGrant, NamesItsUserMatchAndTeamAndPassesForNothingElse) {
    VirtualLoop clock;
    const TicketSigner signer(clock, "secret");
    const std::string grant = signer.SignGrant({"42", "m1", 2});
    const auto checked = signer.CheckGrant(grant);
    ASSERT_TRUE(checked);
    EXPECT_EQ(std::tie(checked->UserId, checked->MatchId, checked->Team), std::tuple("42", "m1", 2));
    EXPECT_EQ(TeamVoiceChannel("m1", 2), "zorv-m1-T2");
    // Neither kind of word passes for the other, a forged one passes for none, and a grant names a team.
    EXPECT_FALSE(signer.Check(grant));
    EXPECT_FALSE(signer.CheckGrant(signer.Sign({"42"})));
    EXPECT_FALSE(signer.CheckGrant(TicketSigner(clock, "guess").SignGrant({"42", "m1", 2})));
    // Signing accepts team 3 and an empty match as they are; it is CheckGrant that turns them
    // down.
    EXPECT_FALSE(signer.CheckGrant(signer.SignGrant({"42", "m1", 3})));
    EXPECT_FALSE(signer.CheckGrant(signer.SignGrant({"42", "", 1})));
    clock.Advance(TeamVoiceGrantLifetime);
    EXPECT_FALSE(signer.CheckGrant(grant));
}

}  // namespace
}  // namespace pelmix
