// Small helpers of the hub for ids and seat lists.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelmix {

// The seats that are taken, in a list that holds an empty text for each free one.
int GamerCount(std::span<const std::string> seats);

// The text's digits read as one number; nothing when there are none, or too many.
std::optional<int> numberextract(std::string_view text);
// The text without its digits.
std::string textextract(std::string_view text);

}  // namespace pelmix
