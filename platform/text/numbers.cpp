/*
 * Parses numbers with std::from_chars, which ignores the locale, and rounds halves to even. The
 * public parsers share one template that gives nothing unless the whole trimmed text is a number
 * within the type's range.
 */
#include "platform/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/text/strings.h"

namespace pelmix {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    const std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars takes no leading "+", so one is skipped here, but not before a "-", so that "+-5"
    // is refused.
    if (trimmed.starts_with('+') && !trimmed.starts_with("+-")) ++begin;
    Number number{};
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return Parse<int64_t>(text);
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
    return Parse<uint64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    const auto number = Parse<double>(text);
    // from_chars also reads "inf" and "nan".
    return number && std::isfinite(*number) ? number : std::nullopt;
}

double RoundHalfEven(double value) {
    // Follows the current rounding mode, which by default is to nearest, halves to even.
    return std::nearbyint(value);
}

int RoundToInt(double value) {
    // Clamped while still a double, since converting a value outside int's range is undefined: 3e9
    // gives 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(RoundHalfEven(value), INT_MIN, INT_MAX));
}

}  // namespace pelmix
