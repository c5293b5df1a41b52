// A screen that belongs to a client, and runs on its clock.
#pragma once

#include "platform/ui/screen.h"

namespace pelmix {

class ClientCode;

class ClientScreen : public Screen {
public:
    ClientScreen(ClientCode& client, QString name, QUrl view);

protected:
    ClientCode& _client;
};

}  // namespace pelmix
