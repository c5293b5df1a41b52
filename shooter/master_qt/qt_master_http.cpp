/*
 * Sends a request through Qt and turns the reply into a status with a body, where status 0 means
 * no answer and the body then says why. `Send` suspends its task while waiting and `SendBlocking`
 * spins a nested event loop, but both start the request and read the answer through the same
 * helpers. A guard object owns the running reply, so leaving early by timeout or cancellation
 * aborts the request.
 */
#include "shooter/master_qt/qt_master_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include "platform/async/wait.h"
#include "platform/ui/qt_text.h"

namespace pelmix::shooter {
namespace {

// A cancelled task may unwind after the network, and the reply with it, has gone.
struct RunningReply {
    ~RunningReply() {
        if (!Reply) return;
        // Disconnects before aborting, because `abort` emits `finished` and would wake a waiter
        // that is going away. `deleteLater` leaves the reply alive for a signal still being
        // delivered.
        QObject::disconnect(Reply, nullptr, &Listener, nullptr);
        Reply->abort();
        Reply->deleteLater();
    }

    QPointer<QNetworkReply> Reply;
    QObject Listener{nullptr};
};

QNetworkReply* Start(QNetworkAccessManager& network, const HttpRequest& request) {
    QNetworkRequest address{QUrl(ToQt(request.Url))};
    for (const auto& [name, value] : request.Headers) address.setRawHeader(name.c_str(), value.c_str());
    return network.sendCustomRequest(address, request.Method.c_str(), QByteArray::fromStdString(request.Body));
}

// The master's error statuses come with their bodies; only a reply without a status is no answer.
HttpResponse AnswerOf(QNetworkReply& reply) {
    // A missing status attribute converts to 0. A 404 therefore keeps its status and body, while a
    // refused connection becomes 0 with Qt's error text.
    const HttpResponse response{reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                                reply.readAll().toStdString()};
    if (reply.error() != QNetworkReply::NoError && response.Status == 0) return {0, ToStd(reply.errorString())};
    return response;
}

}  // namespace

zv_QtMasterHttp::zv_QtMasterHttp() = default;
zv_QtMasterHttp::~zv_QtMasterHttp() = default;

QNetworkAccessManager& zv_QtMasterHttp::Network() {
    // Made on first use, so it belongs to the thread that sends the first request.
    if (!_network) _network = std::make_unique<QNetworkAccessManager>();
    return *_network;
}

Task<HttpResponse> zv_QtMasterHttp::Send(HttpRequest request, Duration timeout) {
    RunningReply running{Start(Network(), request)};
    const Completion<bool> finished;
    QObject::connect(running.Reply, &QNetworkReply::finished, &running.Listener, [finished] { finished.Set(true); });
    if (!co_await finished.Wait(timeout)) co_return HttpResponse{0, "Request timeout"};
    co_return AnswerOf(*running.Reply);
}

HttpResponse zv_QtMasterHttp::SendBlocking(HttpRequest request, Duration timeout) {
    RunningReply running{Start(Network(), request)};
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(running.Reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()));
    // A reply that has already finished will not signal again, so entering the loop then would
    // wait out the whole limit.
    if (!running.Reply->isFinished()) loop.exec();
    // Both signals merely quit the loop; the reply's state tells which one came.
    if (!running.Reply->isFinished()) return {0, "Request timeout"};
    return AnswerOf(*running.Reply);
}

}  // namespace pelmix::shooter
