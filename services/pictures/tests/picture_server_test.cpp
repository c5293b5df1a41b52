/*
 * Runs a real PictureServer on a temporary folder and talks to it over HTTP, once for what a
 * ticket's holder may store and once for each refusal. The clock is virtual, so a ticket's expiry
 * needs no waiting.
 */
#include "services/pictures/picture_server.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"

namespace pelmix {
namespace {

// The blank after the last \xFF also ends the escape; a hex digit there would be read as part of
// it.
const std::string Jpeg = "\xFF\xD8\xFF photo", Png = "\x89PNG\r\n\x1A\n emblem";

struct PictureServerTest : testing::Test {
    int Put(const std::string& id, const std::string& ticket, const std::string& body) {
        return SendHttpRequest({"PUT", UrlOf(id), {{"Authorization", "Bearer " + ticket}}, body}).Status;
    }
    HttpResponse Get(const std::string& id) { return SendHttpRequest({.Url = UrlOf(id)}); }
    std::string UrlOf(const std::string& id) { return Server.Address() + "/imageUpload/" + id + ".jpg"; }

    // The order matters: Tickets keeps to this clock, and Server needs both the folder and the
    // signer.
    VirtualLoop Time;
    TemporaryFolder Folder;
    TicketSigner Tickets{Time, "secret"};
    PictureServer Server{{.MaxBodyBytes = 1000}, Folder / "pictures", Tickets};
    std::string Mine = Tickets.Sign({"42", "clan-7"});
};

TEST_F(PictureServerTest, StoresTheHoldersAndHisClansPicture) {
    EXPECT_EQ(Get("42").Status, 404);
    EXPECT_EQ(Put("42", Mine, Jpeg), 200);
    EXPECT_EQ(Put("clan-7", Mine, Png), 200);
    EXPECT_EQ(Get("42").Body, Jpeg);
    EXPECT_EQ(Get("clan-7").ContentType, "image/png");
}

TEST_F(PictureServerTest, RefusesEverythingElse) {
    // This ticket names the very id that is asked for, so only the check of the id can refuse it.
    const std::string climber = Tickets.Sign({"../x"});
    // The last body is 9 + 1000 = 1009 bytes, over the limit of 1000, though its start is a valid
    // JPEG.
    const struct {
        std::string Id, Ticket, Body;
        int Status;
    } cases[] = {{"43", Mine, Jpeg, 403},
                 {"42", "", Jpeg, 401},
                 {"../x", climber, Jpeg, 400},
                 {"..%2Fx", climber, Jpeg, 400},
                 {"", Mine, Jpeg, 400},
                 {"42", Mine, "<svg/>", 415},
                 {"42", Mine, Jpeg + std::string(1000, 'x'), 413}};
    for (const auto& [id, ticket, body, status] : cases) EXPECT_EQ(Put(id, ticket, body), status) << id;
    // A ticket is already void when exactly its lifetime has passed.
    Time.Advance(TicketLifetime);
    EXPECT_EQ(Put("42", Mine, Jpeg), 401);
    EXPECT_TRUE(std::filesystem::is_empty(Folder / "pictures"));
    // Here "../x" would have landed, one level above the pictures.
    EXPECT_FALSE(std::filesystem::exists(Folder / "x.jpg"));
}

}  // namespace
}  // namespace pelmix
