// Requests and responses, for the client and the server alike.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmix {

using HttpPairs = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=2", with the values percent-encoded.
std::string BuildQuery(const HttpPairs& values);

struct HttpRequest {
    std::string Method = "GET";
    // The whole address for the client; the path and query at the server.
    std::string Url;
    HttpPairs Headers;
    std::string Body;
    // At the server, the caller's address ("127.0.0.1"); empty at the client.
    std::string PeerAddress;
    // At the client, the address to send from; any when empty.
    std::string LocalAddress;

    // Still percent-encoded.
    std::string_view Path() const;
    // Each of these is empty when missing.
    std::string Query(std::string_view key) const;
    std::string Header(std::string_view name) const;
    std::string BearerToken() const;
};

struct HttpResponse {
    // 0 when no answer came; Body then says why.
    int Status = 200;
    std::string Body;
    std::string ContentType = "text/plain; charset=utf-8";
    HttpPairs Headers;

    bool IsSuccess() const { return Status >= 200 && Status < 300; }
};

}  // namespace pelmix
