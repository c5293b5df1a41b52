// Sharing one's invitation code, and signing out.
#pragma once

namespace pelmix {

class ClientCode;

/// Puts an invitation with the user's code on the clipboard.
void ShareAndCopyInviteCode(ClientCode& client);

/// Asks, has the server part this device from the account, and quits.
void Exit(ClientCode& client);

}  // namespace pelmix
