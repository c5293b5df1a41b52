/*
 * Moves media between the chat client and two caches, one in memory and one on disk. Upload only
 * queues; Update has to be called again and again, since it sends the chunks and ends transfers
 * that have run out of time. Resolve looks in memory, then on disk, and otherwise asks the server;
 * the packets that follow fill an entry in _downloads until CompleteDownload caches the text and
 * answers those who waited. Finished uploads are cached too and remembered by hash, so a repeat in
 * the same run needs no network. Failure reaches the handlers as an empty id or text.
 */
#include "chat/service/media/media_service.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

constexpr int MaxChunksPerFrame = 48;
// Only the server's acknowledgement makes an upload complete.
constexpr float MostSendingProgress = 0.99f;

std::string DiagnoseTimeout(int pendingPackets) {
    if (pendingPackets > 0)
        return fmt::format("هنوز {} بسته در صفِ ارسال است → کندی/افتِ شبکه در مسیرِ آپلود.", pendingPackets);
    return pendingPackets == 0 ? "صفِ ارسال خالی است → پاسخِ سرور (ack) نرسید (سمتِ سرور یا گمشدنِ ack)."
                               : "اتصال قطع است.";
}

// Takes the handlers by value: one of them may ask for the same file again.
void ReportProgress(std::vector<MediaService::ProgressHandler> handlers, float progress) {
    for (const auto& handler : handlers) handler(progress);
}

}  // namespace

MediaService::MediaService(ChatClient& client, const std::filesystem::path& cacheFolder, const Clock& clock,
                           Random& random)
    : _client(client), _clock(clock), _random(random), _disk(cacheFolder / "VodAravMediaCache", clock) {
    _subscriptions += client.MediaUploadAcked.Subscribe(std::bind_front(&MediaService::OnUploadAck, this));
    _subscriptions += client.MediaDataBeginReceived.Subscribe(std::bind_front(&MediaService::OnMediaDataBegin, this));
    _subscriptions += client.MediaDataChunkReceived.Subscribe(std::bind_front(&MediaService::OnMediaDataChunk, this));
    // A whole file in one packet skips the chunk steps; one that was not found ends as an empty
    // text.
    _subscriptions += client.MediaDataReceived.Subscribe(
        [this](const Packet_MediaData& whole) { CompleteDownload(whole.MediaId, whole.Found ? whole.Bytes : ""); });
}

void MediaService::Update() {
    PumpChunkedSends();
    AbandonLateUploads();
    AbandonSilentDownloads();
}

// Uploads.

Duration MediaService::ComputeUploadBudget(std::size_t payloadLength) {
    // 60,000 characters take 5 s, which with the 20 s on top just reaches the lower bound of 25 s.
    // 1,200,000 get 120 s, and from 2,640,000 on the limit stays at 240 s.
    constexpr double SlowCharactersPerSecond = 12'000;
    const Duration sending = FromSeconds(static_cast<double>(payloadLength) / SlowCharactersPerSecond);
    return std::clamp<Duration>(sending + 20s, 25s, 240s);
}

void MediaService::Upload(std::string base64, const std::string& mime, MediaKind kind, UploadHandler onReady,
                          ProgressHandler onProgress) {
    if (base64.empty()) return onReady("", "empty");
    if (const auto known = _localHashToId.find(ComputeMediaId(base64)); known != _localHashToId.end()) {
        // The caches may have dropped the text since, so it is put back.
        Prime(known->second, base64);
        if (onProgress) onProgress(1);
        return onReady(known->second, "");
    }
    // To the front, where PumpChunkedSends begins, so the newest upload gets its chunks first.
    _uploads.push_front(
        {NewShortId(_random), std::move(base64), mime, kind, std::move(onReady), std::move(onProgress), _clock.Now()});
}

void MediaService::PumpChunkedSends() {
    // Below zero there is no connection, and the uploads wait where they stand. With none queued
    // the network is not even asked.
    int pending = _uploads.empty() ? -1 : _client.Network.PendingReliableCount();
    if (pending < 0) return;
    int budget = MaxChunksPerFrame;
    for (ChunkedSend& send : _uploads) {
        const int total = ChunkCount(send.Base64);
        // An upload whose chunks have all gone stays in the list, waiting for its acknowledgement.
        if (budget == 0 || send.NextIndex == total) continue;
        // The begin packet goes out once, ahead of the first chunk, and uses up one of the budget:
        // an upload that starts with all 48 sends at most 47 chunks in the same call.
        if (!std::exchange(send.BeginSent, true)) {
            _client.UploadMediaBegin(send.ClientRef, send.Mime, send.Kind, total, static_cast<int>(send.Base64.size()));
            ++pending;
            --budget;
        }
        // pending starts from what is queued already and grows with each chunk, so the queue is
        // not filled beyond MediaQueueCap within one call. NextIndex keeps the place for the next.
        for (; send.NextIndex < total && pending < MediaQueueCap && budget > 0; ++send.NextIndex, ++pending, --budget)
            _client.UploadMediaChunk(send.ClientRef, send.NextIndex, ChunkAt(send.Base64, send.NextIndex));
        if (send.OnProgress)
            send.OnProgress(
                std::min(MostSendingProgress, static_cast<float>(send.NextIndex) / static_cast<float>(total)));
    }
}

void MediaService::OnUploadAck(const Packet_MediaUploadAck& ack) {
    const auto found = std::ranges::find(_uploads, ack.ClientRef, &ChunkedSend::ClientRef);
    if (found == _uploads.end()) return;
    // Taken out before the handler runs, as that may start another upload and change the list.
    const ChunkedSend send = std::move(*found);
    _uploads.erase(found);
    if (ack.MediaId.empty()) return send.OnReady("", "too_large");
    _localHashToId[ComputeMediaId(send.Base64)] = ack.MediaId;
    Prime(ack.MediaId, send.Base64);
    send.OnReady(ack.MediaId, "");
}

void MediaService::AbandonLateUploads() {
    for (auto send = _uploads.begin(); send != _uploads.end();) {
        // Counted from the call to Upload, so time spent behind other uploads or without a
        // connection counts too.
        const Duration elapsed = _clock.Now() - send->StartedAt;
        const Duration budget = ComputeUploadBudget(send->Base64.size());
        if (elapsed <= budget) {
            ++send;
            continue;
        }
        Log::Warning("[MediaService] آپلود TIMEOUT بعد از {:.1f}s (مهلت {:.0f}s). {}", ToSeconds(elapsed),
                     ToSeconds(budget), DiagnoseTimeout(_client.Network.PendingReliableCount()));
        const UploadHandler onReady = std::move(send->OnReady);
        send = _uploads.erase(send);
        onReady("", "timeout");
    }
}

// Downloads.

void MediaService::Resolve(const std::string& mediaId, DownloadHandler onReady, ProgressHandler onProgress) {
    if (!onReady) onReady = [](const std::string&) {};
    if (!onProgress) onProgress = [](float) {};
    if (mediaId.empty()) return onReady("");

    // Sharing the text keeps it alive while the handlers run, even if one of them makes the cache
    // drop it.
    SharedText cached = _cache.Find(mediaId);
    if (auto text = cached ? std::nullopt : _disk.Read(mediaId)) {
        cached = std::make_shared<const std::string>(std::move(*text));
        _cache.Put(mediaId, cached);
    }
    if (cached) {
        onProgress(1);
        return onReady(*cached);
    }

    const auto [entry, isNew] = _downloads.try_emplace(mediaId, IncomingDownload{.LastHeardAt = _clock.Now()});
    entry->second.OnReady.push_back(std::move(onReady));
    entry->second.OnProgress.push_back(std::move(onProgress));
    // Later callers for the same id join the running request instead of sending another.
    if (isNew) _client.RequestMedia(mediaId);
}

void MediaService::OnMediaDataBegin(const Packet_MediaDataBegin& begin) {
    if (!begin.Found || begin.TotalChunks < 1 || begin.TotalLength < 1) return CompleteDownload(begin.MediaId, "");
    // Creates the entry again if the download was given up meanwhile; the file then still reaches
    // the caches, with no handlers to call.
    IncomingDownload& download = _downloads[begin.MediaId];
    download.LastHeardAt = _clock.Now();
    download.Chunks.emplace(begin.TotalChunks, begin.TotalLength);
}

void MediaService::OnMediaDataChunk(const Packet_MediaDataChunk& chunk) {
    const auto entry = _downloads.find(chunk.MediaId);
    if (entry == _downloads.end()) return;
    IncomingDownload& download = entry->second;
    // A chunk that comes before its begin packet, or that Add refuses, is dropped and does not put
    // off the timeout.
    if (!download.Chunks || !download.Chunks->Add(chunk.Index, chunk.Data)) return;
    download.LastHeardAt = _clock.Now();
    ReportProgress(download.OnProgress, download.Chunks->Progress());
    if (download.Chunks->IsComplete()) CompleteDownload(chunk.MediaId, download.Chunks->Join());
}

void MediaService::CompleteDownload(const std::string& mediaId, const std::string& base64) {
    Prime(mediaId, base64);
    // Taken out before the handlers are called, so one that asks for the same file again does not
    // add to the list being walked.
    const auto entry = _downloads.extract(mediaId);
    if (entry.empty()) return;
    if (!base64.empty()) ReportProgress(entry.mapped().OnProgress, 1);
    for (const DownloadHandler& onReady : entry.mapped().OnReady) onReady(base64);
}

void MediaService::AbandonSilentDownloads() {
    std::vector<std::string> silent;
    for (const auto& [mediaId, download] : _downloads) {
        // Only silence counts: a slow download lives on as long as accepted chunks keep coming.
        if (_clock.Now() - download.LastHeardAt > DownloadTimeout) silent.push_back(mediaId);
    }
    // In a second loop, because CompleteDownload removes entries from the map walked above.
    for (const std::string& mediaId : silent) CompleteDownload(mediaId, "");
}

// The caches.

void MediaService::Prime(const std::string& mediaId, const std::string& base64) {
    PutRam(mediaId, base64);
    WriteDisk(mediaId, base64);
}

void MediaService::PutRam(const std::string& mediaId, const std::string& base64) {
    _cache.MakeNewest(mediaId);
    _cache.Put(mediaId, std::make_shared<const std::string>(base64));
}

void MediaService::ClearMediaCache() {
    _cache.Clear();
    _disk.Clear();
}

}  // namespace pelmix::chat
