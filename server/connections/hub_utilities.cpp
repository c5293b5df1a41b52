/*
 * Counts the taken seats of a room and splits a text into its digits and everything else.
 */
#include "server/connections/hub_utilities.h"

#include <algorithm>

#include "platform/text/numbers.h"

namespace pelmix {
namespace {

std::string Filtered(std::string_view text, bool keepDigits) {
    std::string kept(text);
    // Signs are not digits: "a-12" leaves "12" when digits are kept and "a-" when they are not.
    std::erase_if(kept, [keepDigits](char byte) { return (byte >= '0' && byte <= '9') != keepDigits; });
    return kept;
}

}  // namespace

int GamerCount(std::span<const std::string> seats) {
    // An empty string is a free seat, so {"u1", "", "u2"} gives 3 - 1 = 2.
    return static_cast<int>(std::ssize(seats) - std::ranges::count(seats, ""));
}

std::optional<int> numberextract(std::string_view text) {
    return ParseInt(Filtered(text, true));
}

std::string textextract(std::string_view text) {
    return Filtered(text, false);
}

}  // namespace pelmix
