#include "shooter/accounts/web_request.h"

#include <fmt/format.h>

namespace pelmix::shooter {
namespace {

constexpr std::string_view SuccessMark = "success";
constexpr int FirstFailingStatus = 400;

}  // namespace

MireloResult MireloResult::From(const HttpResponse& response) {
    MireloResult result{.HTTPCode = response.Status, .RawText = response.Body};
    if (response.Status == 0 || response.Status >= FirstFailingStatus) {
        result.resultState = Status::Error;
        result.ErrorText = response.Status == 0 ? (response.Body.empty() ? "No answer" : response.Body)
                                                : fmt::format("HTTP/1.1 {}", response.Status);
        if (response.Status == 0) result.RawText.clear();
        return result;
    }
    result.resultState = response.Body.starts_with(SuccessMark) ? Status::Success : Status::Unknown;
    return result;
}

std::string MireloResult::Text() const {
    return RawText.starts_with(SuccessMark) ? RawText.substr(SuccessMark.size()) : RawText;
}

std::string MireloResult::Describe() const {
    if (HTTPCode == 0) return ErrorText;
    return fmt::format("({}) {}", HTTPCode, Text());
}

Task<MireloResult> zv_MireloWebRequest::POST(std::string uri, HttpPairs form) {
    co_return co_await Send({.Method = "POST",
                             .Url = std::move(uri),
                             .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                             .Body = BuildQuery(form)});
}

Task<MireloResult> zv_MireloWebRequest::POST(std::string uri, HttpPairs form, std::string token) {
    co_return co_await Send({.Method = "POST",
                             .Url = std::move(uri),
                             .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                             .Body = BuildQuery(form)},
                            std::move(token));
}

Task<MireloResult> zv_MireloWebRequest::GET(std::string uri) {
    co_return co_await Send({.Method = "GET", .Url = std::move(uri)});
}

Task<MireloResult> zv_MireloWebRequest::Probe(std::string uri) {
    co_return co_await Send({.Method = "GET",
                             .Url = std::move(uri),
                             .Headers = {{"Access-Control-Allow-Credentials", "true"},
                                         {"Access-Control-Allow-Headers",
                                          "Accept, X-Access-Token, X-Application-Name, X-Request-Sent-Time"},
                                         {"Access-Control-Allow-Origin", "*"}}},
                            std::string());
}

Task<MireloResult> zv_MireloWebRequest::DELETE(std::string uri) {
    co_return co_await Send({.Method = "DELETE", .Url = std::move(uri)});
}

Task<MireloResult> zv_MireloWebRequest::Send(HttpRequest request, std::optional<std::string> given) {
    if (const std::string token = given ? *given : _token ? _token() : std::string(); !token.empty()) {
        request.Headers.emplace_back("Authorization", "Bearer " + token);
    }
    co_return MireloResult::From(co_await _http.Send(std::move(request), Timeout));
}

}  // namespace pelmix::shooter
