/*
 * Runs whole uploads against a local HTTP server. The Upload helper starts one, answers the ticket
 * request in the server's place and returns what the uploader reports. The handler notes method,
 * path, token and body as one line, so a test can compare both ends.
 */
#include "client/core/image_uploader.h"

#include <gmock/gmock.h>

#include <mutex>

#include "platform/http/http_server.h"
#include "protocol/login_records.h"
#include "testing/client/offline_client.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

struct Uploads : testing::Test {
    Uploads() { App.LogIn(); }

    /// Answers the request for a ticket with this one, and gives what the uploader reports.
    std::string Upload(const std::string& id, const std::string& bytes, const std::string& ticket = "T") {
        std::string outcome;
        // The callbacks write to a local by reference, so the helper waits for an outcome before
        // it returns.
        ImageUploader::Initialize(App.Client, Owner)
            .SetUrl(Server.Address() + "/")
            .SetBytes(bytes)
            .OnError([&](const std::string& error) { outcome = "error: " + error; })
            .OnComplete([&](const std::string& message) { outcome = message; })
            .Upload(id);
        // Does nothing when the upload failed before it asked for a ticket.
        for (const auto& request : App.TakeSent<Net_TicketRequest>())
            App.Receive(Net_Ticket{.RequestId = request.RequestId, .Ticket = ticket});
        EXPECT_TRUE(WaitUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    HttpResponse Serve(const HttpRequest& request) {
        const std::scoped_lock lock(Mutex);
        Seen.push_back(fmt::format("{} {} {} {}", request.Method, request.Path(), request.BearerToken(), request.Body));
        // The body chooses the answer, so a test provokes a refusal through its bytes.
        return {.Status = request.Body == "refused" ? 403 : 200};
    }

    // Used by the server's handler, so it is declared before Server and outlives it.
    std::mutex Mutex;
    std::vector<std::string> Seen;
    HttpServer Server{{}, {[this](const HttpRequest& request) { return Serve(request); }}};
    OfflineClient App;
    QObject Owner;
};

TEST_F(Uploads, CarryTheTicketAndKeepTheIdOneSegment) {
    // An empty id stands for the signed-in user, here 1001.
    EXPECT_EQ(Upload("", "mine"), "Upload successful: 1001.jpg");
    Upload("../x", "other");
    const std::scoped_lock lock(Mutex);
    EXPECT_THAT(Seen, ElementsAre("PUT /imageUpload/1001.jpg T mine", "PUT /imageUpload/..%2Fx.jpg T other"));
}

TEST_F(Uploads, ReportEveryFailure) {
    EXPECT_EQ(Upload("", ""), "error: Invalid input: fileName, textureBytes, or url is missing.");
    // Status 0: without a ticket no request is made.
    EXPECT_THAT(Upload("", "mine", ""), EndsWith("(HTTP 0)"));
    EXPECT_THAT(Upload("", "refused"), EndsWith("(HTTP 403)"));
    const std::scoped_lock lock(Mutex);
    // Of the three uploads, just the refused one reached the server.
    EXPECT_EQ(Seen.size(), 1u);
}

}  // namespace
}  // namespace pelmix
