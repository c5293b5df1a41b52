// Requests to the music service, as something a task can wait for.
#pragma once

#include <functional>
#include <memory>

#include "platform/async/date_time.h"
#include "platform/async/task.h"
#include "platform/http/http_message.h"

class QNetworkAccessManager;

namespace pelmix {

class MusicHttp {
public:
    // From 0 to 1.
    using Progress = std::function<void(float)>;

    MusicHttp();
    ~MusicHttp();

    // Cancelling the task aborts the request. The status is 0 when no answer came in time.
    Task<HttpResponse> Send(HttpRequest request, Duration timeout, Progress onUploadProgress = {});

private:
    std::unique_ptr<QNetworkAccessManager> _network;
};

}  // namespace pelmix
