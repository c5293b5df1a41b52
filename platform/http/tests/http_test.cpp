/*
 * Runs a real HttpServer on the loopback address, on a free port, and sends it requests through
 * SendHttpRequest. Echo folds what it received into the body, so one comparison checks the whole
 * round trip. The failure test keeps the address beyond the server's block, to ask again once
 * nothing listens there.
 */
#include <gtest/gtest.h>

#include "platform/http/http_client.h"
#include "platform/http/http_server.h"
#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

HttpResponse Echo(const HttpRequest& request) {
    if (request.Path() == "/fail") throw std::runtime_error("broken");
    return {.Status = 201, .Body = request.Method + request.Query("q") + request.BearerToken() + request.Body};
}

TEST(Http, CarriesARequestAndItsAnswer) {
    const HttpServer server({}, {Echo});
    // The query puts qq before q to catch a lookup by prefix, and the body starts with a zero
    // byte, so its length is given.
    const HttpResponse response =
        SendHttpRequest({.Method = "PUT",
                         .Url = server.Address() + "/x?" + BuildQuery({{"qq", "1"}, {"q", "a&b=ج +"}}),
                         .Headers = {{"authorization", "Bearer t"}},
                         .Body = std::string("\0z", 2)});
    EXPECT_EQ(response.Status, 201);
    EXPECT_EQ(response.Body, "PUTa&b=ج +t" + std::string("\0z", 2));
}

TEST(Http, ReportsFailuresAndServesOn) {
    const LogCapture log;
    std::string address;
    {
        const HttpServer server({.MaxBodyBytes = 1000}, {Echo});
        address = server.Address();
        EXPECT_THROW(HttpServer({.Port = server.Port()}, {Echo}), std::runtime_error);
        EXPECT_EQ(SendHttpRequest({.Url = address + "/fail"}).Status, 500);
        EXPECT_EQ(SendHttpRequest({.Method = "PUT", .Url = address, .Body = std::string(5 << 20, 'x')}).Status, 413);
        EXPECT_TRUE(SendHttpRequest({.Url = address}).IsSuccess());
    }
    EXPECT_TRUE(log.Contains("broken"));
    // Status 0 stands for no answer at all.
    EXPECT_EQ(SendHttpRequest({.Url = address}).Status, 0);
}

}  // namespace
}  // namespace pelmix
