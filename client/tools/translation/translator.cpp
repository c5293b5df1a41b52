/*
 * Builds a request address, fetches it and takes the first translated segment out of the JSON
 * answer. The blocking call does all the work; the asynchronous one runs it on a pool thread and
 * passes its result or exception on through a promise.
 */
#include "client/tools/translation/translator.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>

#include "platform/log/log.h"
#include "platform/log/log_helper.h"
#include "platform/text/encoding.h"

namespace pelmix::GoogleTranslateApi {
namespace {

QByteArray Download(const std::string& address) {
    QNetworkAccessManager network;
    // Without a time limit a silent server would keep the event loop below waiting for good.
    network.setTransferTimeout();
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl::fromEncoded(QByteArray::fromStdString(address))));
    QEventLoop waiting;
    QObject::connect(reply, &QNetworkReply::finished, &waiting, &QEventLoop::quit);
    waiting.exec();
    // HTTP error statuses such as 503 count as errors here too, not only broken connections.
    if (reply->error() != QNetworkReply::NoError) throw Error(reply->errorString().toStdString());
    return reply->readAll();
}

/// The answer is [[["translation", "original", …], further segments…], …].
std::string FirstSegment(const QByteArray& answer) {
    // Indexing into a wrong or missing value gives an undefined value, so malformed JSON needs no
    // check of its own before isString.
    const QJsonValue segment = QJsonDocument::fromJson(answer)[0][0][0];
    return segment.isString() ? segment.toString().toStdString() : "Error to Translating";
}

}  // namespace

std::string GoogleApi::Translate(const TranslatSetting& setting) const {
    return FirstSegment(Download(fmt::format("{}/translate_a/single?client=gtx&sl={}&tl={}&dt=t&q={}", _baseAddress,
                                             GetLanguageCode(setting.FromLanguage), GetLanguageCode(setting.ToLanguage),
                                             PercentEncode(setting.Content))));
}

QFuture<std::string> GoogleApi::TranslateAsync(TranslatSetting setting) const {
    const auto promise = std::make_shared<QPromise<std::string>>();
    promise->start();
    // The task holds copies of the translator and the setting, so it may outlive both. The promise
    // is shared because QPromise cannot be copied, which the pool's function object requires.
    QThreadPool::globalInstance()->start([translator = *this, setting = std::move(setting), promise] {
        try {
            promise->addResult(translator.Translate(setting));
        } catch (const std::exception&) {
            // The exception has to stay inside the task; result() throws it again in the caller's
            // thread.
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

}  // namespace pelmix::GoogleTranslateApi
