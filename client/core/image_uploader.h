// Sends one picture to the picture server, with a ticket that says who sends it.
//
//   ImageUploader::Initialize(client, *this).SetUrl(MediaServerUrl(client)).SetBytes(jpeg).OnComplete(…).Upload();
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/async/event.h"

class QNetworkReply;

namespace pelmix {

class ClientCode;

/// The picture server's address with a final slash; empty while none is known.
std::string MediaServerUrl(const ClientCode& client);
/// Where below that address the picture of a user or clan is read and written.
std::string PicturePath(const std::string& id);

class ImageUploader : public QObject {
public:
    using Action = std::function<void(const std::string& message)>;

    /// The uploader frees itself when its upload has ended. If `owner` ends first, no action is called.
    static ImageUploader& Initialize(ClientCode& client, QObject& owner);

    ImageUploader& SetBytes(std::string imageBytes);
    ImageUploader& SetUrl(std::string serverUrl);
    ImageUploader& OnError(Action action);
    ImageUploader& OnComplete(Action action);
    /// Stores the picture under that user's or clan's id; without one, under the user's own.
    void Upload(const std::string& id = {});

private:
    ImageUploader(ClientCode& client, QObject& owner) : QObject(&owner), _client(client) {}

    void Put(const std::string& path, const std::string& ticket);
    void OnAnswered(const QNetworkReply& reply);
    void Fail(const std::string& error, int status);
    void Finish(const Action& action, const std::string& message);

    ClientCode& _client;
    std::string _fileName;
    std::string _url;
    std::string _textureBytes;
    Action _onErrorAction;
    Action _onCompleteAction;
    Subscription _ticket;
};

}  // namespace pelmix
