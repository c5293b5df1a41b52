/*
 * Uploads one JPEG with an HTTP PUT. The setters fill in bytes, address and callbacks, and Upload
 * then asks the app server for a ticket, which Put sends along as a bearer token. Success and
 * failure both end in Finish, which calls the matching callback and schedules the object's
 * deletion, so one uploader serves one upload.
 */
#include "client/core/image_uploader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"

namespace pelmix {

std::string MediaServerUrl(const ClientCode& client) {
    const std::string& server = client.Config.serverData.server_Media_IP;
    // The final slash lets PicturePath be appended as it is. An empty result makes Upload end in
    // the error callback.
    return server.empty() ? "" : "http://" + server + "/";
}

std::string PicturePath(const std::string& id) {
    return "imageUpload/" + PercentEncode(id) + ".jpg";
}

ImageUploader& ImageUploader::Initialize(ClientCode& client, QObject& owner) {
    // Being a child of `owner`, the uploader is deleted with it at the latest.
    return *new ImageUploader(client, owner);
}

ImageUploader& ImageUploader::SetBytes(std::string imageBytes) {
    _textureBytes = std::move(imageBytes);
    return *this;
}

ImageUploader& ImageUploader::SetUrl(std::string serverUrl) {
    _url = std::move(serverUrl);
    return *this;
}

ImageUploader& ImageUploader::OnError(Action action) {
    _onErrorAction = std::move(action);
    return *this;
}

ImageUploader& ImageUploader::OnComplete(Action action) {
    _onCompleteAction = std::move(action);
    return *this;
}

void ImageUploader::Upload(const std::string& id) {
    if (_textureBytes.empty() || _url.empty())
        return Finish(_onErrorAction, "Invalid input: fileName, textureBytes, or url is missing.");

    const std::string& name = id.empty() ? _client.MyId() : id;
    _fileName = name + ".jpg";
    _ticket = _client.RequestTicket([this, path = PicturePath(name)](const std::string& ticket) {
        // Status 0 stands for a failure without any HTTP answer.
        ticket.empty() ? Fail("the app server gave no ticket", 0) : Put(path, ticket);
    });
}

void ImageUploader::Put(const std::string& path, const std::string& ticket) {
    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(_url + path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "image/jpeg");
    request.setRawHeader("Authorization", QByteArray::fromStdString("Bearer " + ticket));
    // A redirection would carry the ticket to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The manager is a child of the uploader and owns the reply, so all three go together.
    const QNetworkReply* reply =
        (new QNetworkAccessManager(this))->put(request, QByteArray::fromStdString(_textureBytes));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnAnswered(*reply); });
}

void ImageUploader::OnAnswered(const QNetworkReply& reply) {
    // Qt reports HTTP error statuses here too. Without a response the status attribute is invalid
    // and reads as 0.
    if (reply.error() != QNetworkReply::NoError) {
        return Fail(reply.errorString().toStdString(),
                    reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    }
    const std::string message = "Upload successful: " + _fileName;
    Log::Info("{}", message);
    Finish(_onCompleteAction, message);
}

void ImageUploader::Fail(const std::string& error, int status) {
    const std::string message = fmt::format("Upload failed: {} (HTTP {})", error, status);
    Log::Error("{}", message);
    Finish(_onErrorAction, message);
}

void ImageUploader::Finish(const Action& action, const std::string& message) {
    // Deletion waits for the event loop, so `action`, a reference to a member, is still alive for
    // the call below.
    deleteLater();
    if (action) action(message);
}

}  // namespace pelmix
