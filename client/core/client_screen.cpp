/*
 * Passes the client's clock and executor to the base screen and keeps the client's reference.
 */
#include "client/core/client_screen.h"

#include "client/core/client_code.h"

namespace pelmix {

ClientScreen::ClientScreen(ClientCode& client, QString name, QUrl view)
    : Screen(client.GetClock(), client.GetExecutor(), std::move(name), std::move(view)), _client(client) {}

}  // namespace pelmix
