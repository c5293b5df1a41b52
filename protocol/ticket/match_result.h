// The signature of a handed-off shooter match's result. The shooter server works the result out and signs it under
// the ticket secret, which it shares with the app server, so that no phone that reports it can make one up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

// Covers the match and both lists, in their order.
std::string SignMatchResult(std::string_view secret, std::string_view matchId, const std::vector<std::string>& winners,
                            const std::vector<std::string>& losers);

}  // namespace pelmix
