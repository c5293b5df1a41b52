/*
 * Fetches pictures over the network, caches them and hands them to the targets that asked.
 * SetProfileImage files one request per target, which stays after the picture is shown; a cache
 * miss starts the timer. ProcessQueue then downloads for visible targets, and OnDownloadEnded
 * fills the cache and serves the requests waiting for that id. Eviction and ForceRedownload set
 * requests back to waiting, which brings the timer back. Targets are raw pointers, so each must be
 * removed before it is destroyed.
 */
#include "client/core/profile_image_manager.h"

#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "client/core/client_code.h"
#include "client/core/image_uploader.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

// No avatar is drawn larger, and a full cache stays near 80 MB at worst.
constexpr QSize LargestPicture{320, 320};

// By content, since a clan's picture is a PNG under the name ".jpg".
QImage Decode(QIODevice& bytes) {
    QImageReader reader(&bytes);
    // Checked before reading, so other image types are refused without being decoded.
    if (reader.format() != "jpeg" && reader.format() != "png") return {};
    // A failed read gives a null image of size 0 x 0, which passes the size test and is returned
    // as null; OnDownloadEnded counts that as a failure.
    const QImage picture = reader.read();
    if (picture.width() <= LargestPicture.width() && picture.height() <= LargestPicture.height()) return picture;
    // Keeps the proportions: 800 x 400 becomes 320 x 160.
    return picture.scaled(LargestPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

ProfileImageManager::ProfileImageManager(ClientCode& client)
    : _client(client), _timer(client.GetClock(), client.GetExecutor()) {}

// Defined here because destroying the unique_ptr needs the complete QNetworkAccessManager, which
// the header only declares.
ProfileImageManager::~ProfileImageManager() = default;

std::string ProfileImageManager::PictureUrl(const std::string& id) const {
    const std::string server = MediaServerUrl(_client);
    return server.empty() ? "" : server + PicturePath(id);
}

void ProfileImageManager::SetProfileImage(IAvatarTarget& target, const std::string& userId) {
    // An empty id leaves the target's picture and its earlier request as they were.
    if (userId.empty()) return;
    // Robots have no pictures.
    if (IsRobotId(userId)) return ResetToDefault(target);
    const bool cached = IsInCache(userId);
    const PendingRequest request{&target, userId, cached};
    // When a target moves from user a to user b, its entry is overwritten. A picture of a that
    // arrives later is then cached but not shown in it.
    if (const auto entry = std::ranges::find(_pendingRequests, &target, &PendingRequest::Target);
        entry != _pendingRequests.end()) {
        *entry = request;
    } else {
        _pendingRequests.push_back(request);
    }
    target.ShowPicture(cached ? TouchLRU(userId) : QImage());
    if (!cached) KeepPolling();
}

void ProfileImageManager::ResetToDefault(IAvatarTarget& target) {
    RemovePending(target);
    target.ShowPicture({});
}

void ProfileImageManager::RemovePending(IAvatarTarget& target) {
    std::erase_if(_pendingRequests, [&](const PendingRequest& request) { return request.Target == &target; });
}

void ProfileImageManager::RemoveFromCache(const std::string& userId) {
    _imageCache.erase(userId);
    _cacheOrder.remove(userId);
}

// Dropping the failure and the count gives the id its full number of tries again. The old picture
// stays on screen until the new one arrives.
void ProfileImageManager::ForceRedownload(const std::string& userId) {
    if (userId.empty()) return;
    RemoveFromCache(userId);
    _permanentlyFailed.erase(userId);
    _retryCounts.erase(userId);
    // Keeps the timer going, so that ProcessQueue tries again if the download below fails.
    MarkWaiting(userId);
    Download(userId);
}

void ProfileImageManager::ClearAllCache() {
    _imageCache.clear();
    _cacheOrder.clear();
    _permanentlyFailed.clear();
    _retryCounts.clear();
    // Pictures already shown stay. The timer is for requests that had been given up and now count
    // as waiting again.
    KeepPolling();
}

void ProfileImageManager::KeepPolling() {
    if (!_timer.IsRunning()) _timer.Repeat(checkInterval, [this] { ProcessQueue(); });
}

void ProfileImageManager::ProcessQueue() {
    bool anyWaiting = false;
    // Runs from the newest request to the oldest, so what was asked for last loads first.
    for (auto request = _pendingRequests.rbegin(); request != _pendingRequests.rend(); ++request) {
        if (request->IsApplied || _permanentlyFailed.contains(request->UserID)) continue;
        // A hidden target counts too: the timer goes on, and its download can start once it
        // becomes visible.
        anyWaiting = true;
        if (_activeDownloads.size() < maxConcurrentDownloads && request->Target->IsTargetVisible())
            Download(request->UserID);
    }
    if (!anyWaiting) _timer.Stop();
}

void ProfileImageManager::Download(const std::string& id) {
    const std::string url = PictureUrl(id);
    // The insert stands last, so an id is marked active only if its request really starts. It
    // fails for an id already under way, which prevents a second download.
    if (url.empty() || !_client.Settings.AvatarLoader || !_activeDownloads.insert(id).second) return;
    if (!_network) _network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(url)));
    // A timeout also ends in the finished signal, with an error, and so counts as a failed try.
    request.setTransferTimeout(static_cast<int>(ToMilliseconds(requestTimeout)));
    QNetworkReply* reply = _network->get(request);
    QObject::connect(reply, &QNetworkReply::finished, _network.get(),
                     [this, id, reply] { OnDownloadEnded(id, *reply); });
}

void ProfileImageManager::OnDownloadEnded(const std::string& id, QNetworkReply& reply) {
    // The reply is still read below and is sending the signal that led here, so its deletion waits
    // for the event loop.
    reply.deleteLater();
    // Done before either failure path, or the id would hold its download slot and could not be
    // tried again.
    _activeDownloads.erase(id);
    if (reply.error() != QNetworkReply::NoError) return OnDownloadFailed(id, reply.errorString().toStdString());
    const QImage picture = Decode(reply);
    if (picture.isNull()) return OnDownloadFailed(id, "not a picture");
    _retryCounts.erase(id);
    AddToCache(id, picture);
    ApplyToAllWaiting(id);
}

void ProfileImageManager::OnDownloadFailed(const std::string& id, const std::string& error) {
    Log::Warning("[ProfileImageManager] Failed: {} → {}", id, error);
    // Failures one and two return here and leave the retry to ProcessQueue; the third gives the id
    // up.
    if (++_retryCounts[id] < maxRetryCount) return;
    _permanentlyFailed.insert(id);
    Log::Warning("[ProfileImageManager] Gave up: {} ({} retries)", id, maxRetryCount);
}

void ProfileImageManager::AddToCache(const std::string& id, const QImage& picture) {
    _imageCache[id] = picture;
    // Moves the new id to the front before the eviction, so the loop drops older ones: the 201st
    // picture pushes out the one unused longest.
    TouchLRU(id);
    while (_imageCache.size() > maxCacheSize) {
        // A copy, since RemoveFromCache deletes the list node that holds the id.
        const std::string oldest = _cacheOrder.back();
        RemoveFromCache(oldest);
        MarkWaiting(oldest);
    }
}

// The id must be in the cache, or at() throws after the order has changed. The reference holds
// until that entry is erased.
const QImage& ProfileImageManager::TouchLRU(const std::string& id) {
    _cacheOrder.remove(id);
    _cacheOrder.push_front(id);
    return _imageCache.at(id);
}

void ProfileImageManager::ApplyToAllWaiting(const std::string& id) {
    // By index: a view may add or drop targets as it takes its picture.
    for (size_t index = 0; index < _pendingRequests.size(); ++index) {
        PendingRequest& request = _pendingRequests[index];
        // The flag is set before ShowPicture, because the view may change the vector during the
        // call and the reference to the request may no longer be valid.
        if (request.UserID == id && !std::exchange(request.IsApplied, true))
            request.Target->ShowPicture(_imageCache.at(id));
    }
}

void ProfileImageManager::MarkWaiting(const std::string& id) {
    for (PendingRequest& request : _pendingRequests) {
        if (request.UserID == id) request.IsApplied = false;
    }
    KeepPolling();
}

}  // namespace pelmix
