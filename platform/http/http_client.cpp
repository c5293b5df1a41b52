/*
 * Sends one request through a curl handle of its own and blocks until the transfer ends. Curl
 * hands the body to Collect piece by piece, and the status and content type are read from the
 * handle afterwards.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <memory>

namespace pelmix {
namespace {

constexpr size_t LargestAnswer = 64 << 20;

// Curl takes a return other than count as a failure, so an answer that grows past 64 MiB
// (67,108,864 bytes) ends with Status 0 rather than cut short.
size_t Collect(char* bytes, size_t, size_t count, void* target) {
    std::string& body = *static_cast<std::string*>(target);
    body.append(bytes, count);
    return body.size() <= LargestAnswer ? count : 0;
}

}  // namespace

HttpResponse SendHttpRequest(const HttpRequest& request, Duration timeout) {
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> owner(curl_easy_init(), curl_easy_cleanup);
    CURL* curl = owner.get();

    // The bare "Expect:" keeps curl from sending that header and waiting for a go-ahead before
    // larger bodies. It also gives the list its first node, so the appends below leave the head as
    // it is.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                        curl_slist_free_all);
    for (const auto& [name, value] : request.Headers) curl_slist_append(headers.get(), (name + ": " + value).c_str());

    HttpResponse response;
    curl_easy_setopt(curl, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1");
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(ToMilliseconds(timeout)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.Body);
    const std::string local = "host!" + request.LocalAddress;
    if (!request.LocalAddress.empty()) curl_easy_setopt(curl, CURLOPT_INTERFACE, local.c_str());
    if (request.Method != "GET") {
        // Curl does not copy the body, so request must keep it until the transfer is over. With
        // the size given, the body may contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
    }
    if (const CURLcode failure = curl_easy_perform(curl)) return {.Status = 0, .Body = curl_easy_strerror(failure)};

    long status = 0;
    const char* contentType = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
    response.Status = static_cast<int>(status);
    response.ContentType = contentType ? contentType : "";
    return response;
}

}  // namespace pelmix
