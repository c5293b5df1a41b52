/*
 * Turns one Qt network request into a task that ends with the answer, a timeout or cancellation.
 * Send ties the reply to a RunningReply in its own frame, so however the task ends, the listeners
 * are cut and the reply is aborted and released.
 */
#include "voice-music/music/client/music_http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include "platform/async/wait.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

// A cancelled task may unwind after the network, and the reply with it, has gone.
struct RunningReply {
    ~RunningReply() {
        if (!Reply) return;
        // Aborting emits finished, so the listeners must be gone before it.
        QObject::disconnect(Reply, nullptr, &Listener, nullptr);
        Reply->abort();
        Reply->deleteLater();
    }

    QPointer<QNetworkReply> Reply;
    QObject Listener{nullptr};
};

}  // namespace

MusicHttp::MusicHttp() = default;
MusicHttp::~MusicHttp() = default;

Task<HttpResponse> MusicHttp::Send(HttpRequest request, Duration timeout, Progress onUploadProgress) {
    if (!_network) _network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest address{QUrl(ToQt(request.Url))};
    for (const auto& [name, value] : request.Headers) address.setRawHeader(name.c_str(), value.c_str());
    RunningReply running{
        _network->sendCustomRequest(address, request.Method.c_str(), QByteArray::fromStdString(request.Body))};
    QNetworkReply* reply = running.Reply;

    const Completion<bool> finished;
    QObject::connect(reply, &QNetworkReply::finished, &running.Listener, [finished] { finished.Set(true); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &running.Listener,
                     [onUploadProgress](qint64 sent, qint64 total) {
                         // Qt reports a total of -1 when the size is unknown and may report 0 for
                         // an empty body; neither gives a fraction.
                         if (onUploadProgress && total > 0)
                             onUploadProgress(static_cast<float>(sent) / static_cast<float>(total));
                     });
    if (!co_await finished.Wait(timeout)) co_return HttpResponse{0, "Request timeout"};

    const HttpResponse response{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                reply->readAll().toStdString()};
    // Qt also reports an error for statuses such as 404, and those answers are kept with their
    // body. A 200 whose body was cut short must not pass for a success, so it becomes status 0.
    const bool brokeOff = reply->error() != QNetworkReply::NoError && (response.Status == 0 || response.IsSuccess());
    co_return brokeOff ? HttpResponse{0, ToStd(reply->errorString())} : response;
}

}  // namespace pelmix
