// One exchange with the account server and its answer: a URL-encoded form POST (or a GET), the session's token as
// `Authorization: Bearer`, and the reply sorted into success, error and unknown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/task.h"
#include "platform/http/http_message.h"
#include "shooter/net/master_client.h"

namespace pelmix::shooter {

struct MireloResult {
    enum class Status : int32_t { Success = 0, Error = 1, Unknown = 2, Fail = 3 };

    // 0 when no answer came.
    int HTTPCode = 0;
    std::string RawText;
    // Why the exchange failed, when it did.
    std::string ErrorText;
    Status resultState = Status::Error;

    static MireloResult From(const HttpResponse& response);

    bool isError() const { return resultState == Status::Error; }
    bool isSuccess() const { return resultState == Status::Success; }
    // The reply without a leading "success".
    std::string Text() const;
    bool isEqual(std::string_view text) const { return Text().find(text) != std::string::npos; }
    // "(status) text", or the transport's error.
    std::string Describe() const;
};

class zv_MireloWebRequest {
public:
    // No request waits longer: it then ends as an error.
    static constexpr Duration Timeout = 15s;

    // `token` gives the session's token, empty when signed out.
    zv_MireloWebRequest(IMasterHttp& http, std::function<std::string()> token)
        : _http(http), _token(std::move(token)) {}

    Task<MireloResult> POST(std::string uri, HttpPairs form);
    // With this token in place of the session's.
    Task<MireloResult> POST(std::string uri, HttpPairs form, std::string token);
    Task<MireloResult> GET(std::string uri);
    // A page outside the account server: asked without the session's token.
    Task<MireloResult> Probe(std::string uri);
    Task<MireloResult> DELETE(std::string uri);

private:
    Task<MireloResult> Send(HttpRequest request, std::optional<std::string> token = std::nullopt);

    IMasterHttp& _http;
    std::function<std::string()> _token;
};

}  // namespace pelmix::shooter
