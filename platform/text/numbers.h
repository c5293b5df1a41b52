// Reading and rounding numbers the same way in every locale. (fmt writes them so already.)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmix {

// The whole text must be the number, apart from white space around it and a leading sign.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
// Finite numbers only.
std::optional<double> ParseDouble(std::string_view text);

// Rounds a half to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2.
double RoundHalfEven(double value);
// The same, held to the range of int; NaN gives 0.
int RoundToInt(double value);

}  // namespace pelmix
