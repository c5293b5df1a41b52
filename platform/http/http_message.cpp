/*
 * Builds query strings and looks up single values in a request on demand, scanning its address or
 * headers anew at each call.
 */
#include "platform/http/http_message.h"

#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace pelmix {

std::string BuildQuery(const HttpPairs& values) {
    std::vector<std::string> pairs;
    for (const auto& [key, value] : values) pairs.push_back(key + '=' + PercentEncode(value));
    return Join(pairs, "&");
}

std::string_view HttpRequest::Path() const {
    return std::string_view(Url).substr(0, Url.find('?'));
}

std::string HttpRequest::Query(std::string_view key) const {
    const size_t mark = Url.find('?');
    if (mark == Url.npos) return {};
    // With the '=' in the prefix, a search for "a" passes over "ab=1". Plus signs become spaces
    // before decoding, so an encoded plus survives: "x%2By+z" gives "x+y z".
    const std::string prefix = std::string(key) + '=';
    for (const std::string& pair : Split(Url.substr(mark + 1), "&")) {
        if (pair.starts_with(prefix)) return PercentDecode(ReplaceAll(pair.substr(prefix.size()), "+", " "));
    }
    return {};
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        // The first match wins when a header occurs twice.
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

std::string HttpRequest::BearerToken() const {
    constexpr std::string_view Scheme = "Bearer ";
    const std::string value = Header("Authorization");
    return value.starts_with(Scheme) ? value.substr(Scheme.size()) : std::string();
}

}  // namespace pelmix
