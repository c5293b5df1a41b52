// Values the account client keeps in the device's preferences (the remembered session, the sign-in lock, the last
// confirmation mail) are enciphered there, so that the file does not show them to whoever reads it. The key is the
// game's own, the same on every device: this hides, it does not guard; the server can end the session it names.
#pragma once

#include <string>
#include <string_view>

namespace pelmix::shooter {

// Base64 of the AES-256-CBC cipher of the text's UTF-16LE form; empty for an empty text.
std::string LocalEncrypt(std::string_view text);
// The text again; empty for an empty or unreadable value.
std::string LocalDecrypt(std::string_view value);

}  // namespace pelmix::shooter
