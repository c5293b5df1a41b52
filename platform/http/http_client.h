// HTTP and HTTPS requests for the servers. (The client program uses Qt's network classes.)
#pragma once

#include "platform/async/date_time.h"
#include "platform/http/http_message.h"

namespace pelmix {

// Blocks until the answer or the timeout, so call it on a thread that may wait. A failure's text never holds the
// address, which may carry a password.
HttpResponse SendHttpRequest(const HttpRequest& request, Duration timeout = 10s);

}  // namespace pelmix
