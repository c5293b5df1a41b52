// A record as a payload: JSON with type tags, compressed with GZip. frame.h puts the length in front.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/gzip/gzip.h"
#include "protocol/game_type_binder.h"

namespace pelmix {

struct RoomRecord;

namespace Comperesor {

std::string CompressString(std::string_view text);
// A record as written. A room's update is compressed in two pieces, split where its game's data begins: the room before
// it is the same for every viewer of a broadcast, and is compressed once a thread for all of them.
std::string CompressJson(std::string_view json);
// How much of the text is that shared room; 0 for any other record.
size_t SharedStartLength(std::string_view json);
// Drops a byte-order mark. Throws GzipError.
std::string DecompressString(std::string_view payload, size_t maxBytes = DefaultMaxInflatedBytes);

}  // namespace Comperesor

// Throws JsonError for a record that cannot be written. A thread writes the room's part of a room's update once for
// the updates that follow it with the same room, as the viewers of a broadcast get.
std::string EncodePayload(const AnyRecord& record);
// The same, writing the JSON into `json`, which is emptied first and keeps its buffer, for a caller that reads it too.
std::string EncodePayload(const AnyRecord& record, std::string& json);

// What a room wrote of its last state: the text of the room's part and the room as that text shows it. Kept by the
// room, it spares a room that has not changed since its last state the writing and the copying of that part, however
// many rooms' states its threads wrote in between. Used by one thread at a time; it holds nothing until its first
// state.
class RoomStateCache {
public:
    RoomStateCache();
    ~RoomStateCache();
    RoomStateCache(const RoomStateCache&) = delete;
    RoomStateCache& operator=(const RoomStateCache&) = delete;

    // The room's word that nothing of it that travels changes while this lasts, as between the views of a broadcast:
    // after the first state written meanwhile, the others take the room's part as written without the room being
    // compared again.
    class Unchanged {
    public:
        explicit Unchanged(RoomStateCache& cache)
            : _cache(cache), _outer(std::exchange(cache._promise, ++cache._promises)) {}
        ~Unchanged() {
            _cache._promise = _outer;
            if (_outer == 0) _cache.Forget();
        }
        Unchanged(const Unchanged&) = delete;
        Unchanged& operator=(const Unchanged&) = delete;

    private:
        RoomStateCache& _cache;
        std::uint64_t _outer;
    };

private:
    // Lets go of what only the states written under the word used.
    void Forget();

    friend std::string EncodeRoomState(int type, const RoomRecord& room, const AnyRecord& gameData, std::string& json,
                                       RoomStateCache* cache);
    struct Writer;
    std::unique_ptr<Writer> _writer;
    std::uint64_t _promise = 0;  // The word in force, if any.
    std::uint64_t _promises = 0;
};

// The `Net_RoomOrGameData` of the type, the room and the game's data, written and compressed as `EncodePayload` does
// it, to the byte, without the room being copied into a record: a broadcast's viewers each bring the room as it stands.
// `json` is as above. Without a cache the thread's is used, which holds the last room that the thread wrote.
std::string EncodeRoomState(int type, const RoomRecord& room, const AnyRecord& gameData, std::string& json,
                            RoomStateCache* cache = nullptr);

// Any thread may use it.
class EnvelopeReader {
public:
    // The registry must outlive the reader.
    explicit EnvelopeReader(const RecordRegistry& registry, size_t maxInflatedBytes = DefaultMaxInflatedBytes)
        : _binder(registry), _maxInflatedBytes(maxInflatedBytes) {}

    // None for an empty text or a JSON null. Throws GzipError or JsonError.
    AnyRecord Decode(std::string_view payload) const;

private:
    GameTypeBinder _binder;
    size_t _maxInflatedBytes;
};

}  // namespace pelmix
