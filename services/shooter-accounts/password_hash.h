// Passwords of own accounts, kept only as a salted scrypt hash.
#pragma once

#include <string>
#include <string_view>

namespace pelmix::shooter {

// "scrypt$N$r$p$SALT$HASH", with the salt and hash in base64.
std::string HashPassword(std::string_view password);
// False also for a stored text that is not such a hash.
bool CheckPassword(std::string_view password, std::string_view stored);

}  // namespace pelmix::shooter
