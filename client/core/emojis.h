// The stickers that players show on their seats.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelmix {

/// The names that travel, in the order in which a panel offers them.
std::span<const std::string_view> Emojies();

/// The address of the picture; empty for a name that this client does not know.
std::string EmojiShoter(std::string_view name);

}  // namespace pelmix
