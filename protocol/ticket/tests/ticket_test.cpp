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
    clock.Advance(1s);
    EXPECT_FALSE(signer.Check(ticket));
}

TEST(Ticket, RefusesForgeries) {
    VirtualLoop clock;
    const TicketSigner signer(clock, "secret");
    const std::string mine = signer.Sign({"42"}), other = signer.Sign({"43"});
    const std::string spliced = other.substr(0, other.find('.')) + mine.substr(mine.find('.'));
    for (const std::string& ticket : {std::string(), std::string("."), spliced, mine + "A",
                                      TicketSigner(clock, "guess").Sign({"42"}), SignToken("secret", "no json")}) {
        EXPECT_FALSE(signer.Check(ticket)) << ticket;
    }
    EXPECT_FALSE(TicketSigner(clock, "").Check(SignToken("", R"({"u":"42","x":99999999999})")));
}

}  // namespace
}  // namespace pelmix
