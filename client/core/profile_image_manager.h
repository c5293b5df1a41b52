// Downloads the pictures of users and clans, a few at a time and only for what is on screen, and caches them.
#pragma once

#include <QImage>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/async/timer.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace pelmix {

class ClientCode;

/// Something that shows a picture. It calls RemovePending before it ends.
class IAvatarTarget {
public:
    /// A null image stands for the default picture.
    virtual void ShowPicture(const QImage& picture) = 0;
    virtual bool IsTargetVisible() const = 0;

protected:
    ~IAvatarTarget() = default;
};

class ProfileImageManager {
public:
    static constexpr size_t maxConcurrentDownloads = 3;
    static constexpr Duration checkInterval = 250ms;
    static constexpr int maxRetryCount = 3;
    static constexpr Duration requestTimeout = 15s;
    static constexpr size_t maxCacheSize = 200;

    explicit ProfileImageManager(ClientCode& client);
    ~ProfileImageManager();

    /// Where the picture of a user or clan is read and written; empty while no picture server is known.
    std::string PictureUrl(const std::string& id) const;

    /// Shows the cached picture, or the default one until the download has ended.
    void SetProfileImage(IAvatarTarget& target, const std::string& userId);
    void ResetToDefault(IAvatarTarget& target);
    void RemovePending(IAvatarTarget& target);

    bool IsInCache(const std::string& userId) const { return _imageCache.contains(userId); }
    void RemoveFromCache(const std::string& userId);
    /// The picture has changed: fetch it now, even if it was given up.
    void ForceRedownload(const std::string& userId);
    void ClearAllCache();

private:
    struct PendingRequest {
        IAvatarTarget* Target;
        std::string UserID;
        bool IsApplied;  ///< The target shows this id's downloaded picture.
    };

    void KeepPolling();
    void ProcessQueue();
    void Download(const std::string& id);
    void OnDownloadEnded(const std::string& id, QNetworkReply& reply);
    void OnDownloadFailed(const std::string& id, const std::string& error);
    void AddToCache(const std::string& id, const QImage& picture);
    const QImage& TouchLRU(const std::string& id);
    void ApplyToAllWaiting(const std::string& id);
    void MarkWaiting(const std::string& id);

    ClientCode& _client;
    std::map<std::string, QImage> _imageCache;
    std::list<std::string> _cacheOrder;  ///< The most recently used first.
    std::vector<PendingRequest> _pendingRequests;
    std::set<std::string> _activeDownloads;
    std::map<std::string, int> _retryCounts;
    std::set<std::string> _permanentlyFailed;
    Timer _timer;
    std::unique_ptr<QNetworkAccessManager> _network;
};

}  // namespace pelmix
