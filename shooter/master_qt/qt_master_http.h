// The master's requests on the phone, through Qt's network classes on the main thread.
#pragma once

#include <memory>

#include "shooter/net/master_client.h"

class QNetworkAccessManager;

namespace pelmix::shooter {

// Make and use it on the thread that runs Qt's event loop.
class zv_QtMasterHttp final : public IMasterHttp {
public:
    zv_QtMasterHttp();
    ~zv_QtMasterHttp() override;

    Task<HttpResponse> Send(HttpRequest request, Duration timeout) override;
    // Runs a local event loop until the answer or the timeout.
    HttpResponse SendBlocking(HttpRequest request, Duration timeout) override;

private:
    QNetworkAccessManager& Network();

    std::unique_ptr<QNetworkAccessManager> _network;
};

}  // namespace pelmix::shooter
