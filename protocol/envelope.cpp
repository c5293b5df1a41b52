#include "protocol/envelope.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "protocol/room_records.h"

namespace pelmix {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t UsualJsonBytes = 4096;
constexpr std::string_view GameDataKey = ",\"GameData\":";

template <class Function>
struct Visitor final : ElementVisitor {
    explicit Visitor(Function function) : Call(function) {}
    void Visit(std::string_view key, const void* element) override { Call(key, element); }
    Function Call;
};

// Whether values of the kind are held in a few bytes, which a list of them, such as one of bools, may hand over only as
// a temporary.
bool IsPlain(const ValueType& type) {
    switch (type.Kind) {
        case ValueKind::Bool:
        case ValueKind::Integer:
        case ValueKind::Float:
        case ValueKind::Double: return type.Size <= sizeof(uint64_t);
        default: return false;
    }
}

// An element as a container hands it over: its key is kept as text, and a plain value as a copy.
struct Element {
    std::string Key;
    const void* Value = nullptr;
    uint64_t Plain = 0;

    const void* At(const ValueType& type) const { return IsPlain(type) ? &Plain : Value; }
};

// Of a plain value, whose size is nearly always that of a register.
bool SameBytes(const void* a, const void* b, std::size_t size) {
    const auto same = [&]<class Word>(Word) {
        Word first, second;
        std::memcpy(&first, a, sizeof(Word));
        std::memcpy(&second, b, sizeof(Word));
        return first == second;
    };
    switch (size) {
        case 1: return same(uint8_t());
        case 2: return same(uint16_t());
        case 4: return same(uint32_t());
        case 8: return same(uint64_t());
        default: return std::memcmp(a, b, size) == 0;
    }
}

bool WritesAlike(const ValueType& type, const void* a, const void* b);

// The elements of the second container are gathered, and each of the first's is compared as it is handed over. The
// lists that hold them are kept for each depth of nesting, so that a comparison allocates nothing once warm.
bool HoldAlike(const ValueType& type, const void* a, const void* b) {
    if (type.Contiguous) {
        const auto [first, count] = type.Contiguous(a);
        const auto [second, others] = type.Contiguous(b);
        if (count != others) return false;
        const ValueType& elementType = type.Element();
        for (std::size_t at = 0; at < count; ++at) {
            const std::size_t offset = at * elementType.Size;
            if (!WritesAlike(elementType, static_cast<const char*>(first) + offset,
                             static_cast<const char*>(second) + offset)) {
                return false;
            }
        }
        return true;
    }
    thread_local std::deque<std::vector<Element>> gathered;
    thread_local std::size_t depth = 0;
    if (gathered.size() == depth) gathered.emplace_back();
    std::vector<Element>& second = gathered[depth];
    second.clear();
    const ValueType& elementType = type.Element();
    Visitor gather([&](std::string_view key, const void* value) {
        Element& element = second.emplace_back();
        element.Key.assign(key);
        element.Value = value;
        if (IsPlain(elementType)) std::memcpy(&element.Plain, value, elementType.Size);
    });
    type.ForEach(b, gather);
    std::size_t compared = 0;
    bool alike = true;
    ++depth;
    Visitor compare([&](std::string_view key, const void* value) {
        alike = alike && compared < second.size() && second[compared].Key == key &&
                WritesAlike(elementType, value, second[compared].At(elementType));
        ++compared;
    });
    type.ForEach(a, compare);
    --depth;
    return alike && compared == second.size();
}

// A computed member's values live only while it hands them over, so each of the first record's is compared while the
// second's is computed again.
bool ComputesAlike(const Field& field, const void* a, const void* b) {
    std::size_t visitsOfA = 0;
    bool alike = true;
    Visitor visitA([&](std::string_view, const void* valueOfA) {
        std::size_t visitsOfB = 0;
        bool matched = false;
        Visitor visitB([&](std::string_view, const void* valueOfB) {
            if (visitsOfB++ == visitsOfA) matched = WritesAlike(field.Type(), valueOfA, valueOfB);
        });
        field.Compute(b, visitB);
        alike = alike && matched;
        ++visitsOfA;
    });
    field.Compute(a, visitA);
    std::size_t visitsOfB = 0;
    Visitor countB([&](std::string_view, const void*) { ++visitsOfB; });
    field.Compute(b, countB);
    return alike && visitsOfA == visitsOfB;
}

// Whether the JSON writer writes the two values of `type` alike, found without writing them. It walks what the writer
// walks, so a member added to a record is compared as soon as it is written.
bool WritesAlike(const ValueType& type, const void* a, const void* b) {
    switch (type.Kind) {
        case ValueKind::Bool:
        case ValueKind::Integer:
        case ValueKind::Float:
        case ValueKind::Double: return SameBytes(a, b, type.Size);
        case ValueKind::CustomNumber: return type.FormatNumber(a) == type.FormatNumber(b);
        case ValueKind::Text: {
            const Text& first = *static_cast<const Text*>(a);
            const Text& second = *static_cast<const Text*>(b);
            return first.IsNull() == second.IsNull() && first.Str() == second.Str();
        }
        case ValueKind::String: return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
        case ValueKind::Date: {
            const DateTime& first = *static_cast<const DateTime*>(a);
            const DateTime& second = *static_cast<const DateTime*>(b);
            return first.Ticks() == second.Ticks() && first.Kind() == second.Kind();
        }
        case ValueKind::Record:
            for (const Field& field : type.Fields) {
                const void* first = static_cast<const char*>(a) + field.Offset;
                const void* second = static_cast<const char*>(b) + field.Offset;
                if (!(field.Compute ? ComputesAlike(field, first, second) : WritesAlike(field.Type(), first, second))) {
                    return false;
                }
            }
            return true;
        case ValueKind::List:
        case ValueKind::Map:
        case ValueKind::Nullable: return HoldAlike(type, a, b);
        case ValueKind::Any: {
            const AnyRecord& first = *static_cast<const AnyRecord*>(a);
            const AnyRecord& second = *static_cast<const AnyRecord*>(b);
            if (!first || !second) return !first == !second;
            return first.Type() == second.Type() && WritesAlike(*first.Type(), first.Address(), second.Address());
        }
        case ValueKind::Tree:
            return WriteJson(*static_cast<const JsonValue*>(a), Dialect::App) ==
                   WriteJson(*static_cast<const JsonValue*>(b), Dialect::App);
    }
    return false;
}

// The text of the last room's update that this thread wrote, up to its game's data. The next update of a broadcast
// brings the same room, and then only its game's data and what follows are written.
class RoomPartWriter {
public:
    // `sharesViews`: the writer of a room, which takes the members that a broadcast's views share from the last view.
    explicit RoomPartWriter(bool sharesViews = false) : _sharesViews(sharesViews) {}

    // Writes the update into an empty text and returns how much of it is the room's part, as
    // `Comperesor::SharedStartLength` finds it.
    std::size_t Append(std::string& json, const Net_RoomOrGameData& update) {
        if (IsLastRoom(update.Type, update.RoomData)) return AppendRest(json, update);
        _written = false;
        AppendJson(json, update, Dialect::App);
        return KeepStart(json, update.Type, [&] { _room = update.RoomData; });
    }

    // The same for the update with `room` for its room. The update's own room is left empty, and is lent the room's
    // copy only while the update is written whole.
    std::size_t Append(std::string& json, Net_RoomOrGameData& update, const RoomRecord& room, bool unchanged = false) {
        if (unchanged ? _written && update.Type == _type : IsLastRoom(update.Type, room))
            return AppendRest(json, update, unchanged);
        _written = false;
        _room = room;
        std::swap(update.RoomData, _room);
        struct GiveBack {
            ~GiveBack() { std::swap(Update.RoomData, Room); }
            Net_RoomOrGameData& Update;
            RoomRecord& Room;
        } giveBack{update, _room};
        AppendJson(json, update, Dialect::App);
        return KeepStart(json, update.Type, [] {});
    }

    // Whether the room's part of the last update is kept for the next.
    bool Keeps() const { return _written; }

    // Lets go of the last view and its text, which only a view of the same broadcast uses.
    void ForgetView() {
        _lastView = {};
        // Swapped with empty ones, which give their blocks back; an assignment would keep them.
        std::string().swap(_lastText);
        decltype(_spans)().swap(_lastSpans);
        decltype(_spans)().swap(_spans);
    }

private:
    bool IsLastRoom(int type, const RoomRecord& room) const {
        return _written && type == _type && WritesAlike(TypeOf<RoomRecord>(), &room, &_room);
    }

    // `sameBroadcast`: the room's word holds since the last view that it wrote, which is then one of the same
    // broadcast.
    std::size_t AppendRest(std::string& json, const Net_RoomOrGameData& update, bool sameBroadcast = false) {
        json.append(_start);
        const ValueType& type = TypeOf<Net_RoomOrGameData>();
        for (std::size_t i = _restField; i < type.Fields.size(); ++i) {
            const Field& field = type.Fields[i];
            if (i > _restField) json.append(field.Key);
            if (i == _restField) {
                AppendView(json, update.GameData, sameBroadcast);
            } else {
                AppendJson(json, field.Type(), reinterpret_cast<const char*>(&update) + field.Offset, Dialect::App);
            }
            json.push_back(',');
        }
        json.back() = '}';
        return _start.size();
    }

    // The views of a broadcast differ in a few members (a player's hand, what he may do), so each member that a view
    // writes as the last one did is taken from the last one's text, to the byte, rather than written again.
    void AppendView(std::string& json, const AnyRecord& view, bool sameBroadcast) {
        const ValueType* type = view.Type();
        if (!_sharesViews || !type || type->Kind != ValueKind::Record || !IsPlainRecord(*type)) {
            _lastView = {};
            AppendJson(json, TypeOf<AnyRecord>(), &view, Dialect::App);
            return;
        }
        const bool shares = sameBroadcast && _lastView.Type() == type && _lastSpans.size() == type->Fields.size();
        const std::size_t begin = json.size();
        json.append("{\"$type\":\"").append(type->Tag).append("\",");
        const char* record = static_cast<const char*>(view.Address());
        const char* last = shares ? static_cast<const char*>(_lastView.Address()) : nullptr;
        _spans.resize(type->Fields.size());
        for (std::size_t i = 0; i < type->Fields.size(); ++i) {
            const Field& field = type->Fields[i];
            const std::size_t at = json.size();
            if (shares && WritesAlike(field.Type(), record + field.Offset, last + field.Offset)) {
                json.append(_lastText, _lastSpans[i].first, _lastSpans[i].second);
            } else {
                json.append(field.Key);
                AppendJson(json, field.Type(), record + field.Offset, Dialect::App);
                json.push_back(',');
            }
            _spans[i] = {at - begin, json.size() - at};
        }
        json.back() = '}';
        _lastText.assign(json, begin, json.size() - begin);
        _lastSpans.swap(_spans);
        _lastView = view;
    }

    // Whether each member of the record is written as a value of its own type is written.
    static bool IsPlainRecord(const ValueType& type) {
        return !type.Fields.empty() &&
               std::ranges::none_of(type.Fields, [](const Field& field) { return field.Compute || field.ByName; });
    }

    // Keeps the start of the update just written, whose room `copyRoom` leaves in `_room`.
    template <class CopyRoom>
    std::size_t KeepStart(const std::string& json, int type, CopyRoom copyRoom) {
        const std::size_t shared = Comperesor::SharedStartLength(json);
        if (shared == 0 || !RestIsPlain()) return shared;
        _start.assign(json, 0, shared);
        _type = type;
        copyRoom();
        for (SessionUser& user : _room.users) user.LastGameStateCache = {};  // It does not travel.
        _written = true;
        return shared;
    }

    // The members after the room are written as the writer writes them, one after the other.
    bool RestIsPlain() {
        const std::vector<Field>& fields = TypeOf<Net_RoomOrGameData>().Fields;
        const auto game = std::ranges::find(fields, "GameData", &Field::Name);
        _restField = static_cast<std::size_t>(game - fields.begin());
        return game != fields.end() && std::ranges::none_of(game, fields.end(), [](const Field& field) {
                   return field.Compute || field.ByName;
               });
    }

    bool _sharesViews;
    bool _written = false;
    std::string _start;  // Up to the game's data, the key included.
    // The last view written after it, its text, and where each of its members lies in that text.
    AnyRecord _lastView;
    std::string _lastText;
    std::vector<std::pair<std::size_t, std::size_t>> _lastSpans, _spans;
    int _type = 0;
    RoomRecord _room;
    std::size_t _restField = 0;
};

RoomPartWriter& ThisThreadsRoomPart() {
    thread_local RoomPartWriter roomPart;
    return roomPart;
}

}  // namespace

std::string Comperesor::CompressString(std::string_view text) {
    return GzipCompress(text);
}

std::string Comperesor::DecompressString(std::string_view payload, size_t maxBytes) {
    std::string text = GzipDecompress(payload, maxBytes);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

size_t Comperesor::SharedStartLength(std::string_view json) {
    static const std::string opening = fmt::format(R"({{"$type":"{}",)", TypeOf<Net_RoomOrGameData>().Tag);
    if (!json.starts_with(opening)) return 0;
    const size_t key = json.find(GameDataKey, opening.size());
    return key == std::string_view::npos ? 0 : key + GameDataKey.size();
}

std::string Comperesor::CompressJson(std::string_view json) {
    const size_t shared = SharedStartLength(json);
    return GzipCompress(json.substr(0, shared), json.substr(shared));
}

std::string EncodePayload(const AnyRecord& record) {
    std::string json;
    json.reserve(UsualJsonBytes);
    return EncodePayload(record, json);
}

std::string EncodePayload(const AnyRecord& record, std::string& json) {
    json.clear();
    if (record.Type() != &TypeOf<Net_RoomOrGameData>()) {
        AppendJson(json, record, Dialect::App);
        return Comperesor::CompressJson(json);
    }
    const std::size_t shared = ThisThreadsRoomPart().Append(json, *record.As<Net_RoomOrGameData>());
    return GzipCompress(std::string_view(json).substr(0, shared), std::string_view(json).substr(shared));
}

struct RoomStateCache::Writer {
    RoomPartWriter RoomPart{/*sharesViews=*/true};
    GzipStart Start;              // The room's part, compressed.
    std::uint64_t KeptUnder = 0;  // The room's word in force when the kept part was written, if any.
};

RoomStateCache::RoomStateCache() = default;
RoomStateCache::~RoomStateCache() = default;

void RoomStateCache::Forget() {
    if (_writer) _writer->RoomPart.ForgetView();
}

std::string EncodeRoomState(int type, const RoomRecord& room, const AnyRecord& gameData, std::string& json,
                            RoomStateCache* cache) {
    json.clear();
    // Only the room's type and game change from one state to the next; the room itself is read where it is.
    thread_local Net_RoomOrGameData update;
    update.Type = type;
    update.GameData = gameData;
    struct Release {
        ~Release() { update.GameData = {}; }  // The thread holds no game's data between states.
    } release;
    std::size_t shared = 0;
    GzipStart* start = nullptr;
    if (cache) {
        if (!cache->_writer) cache->_writer = std::make_unique<RoomStateCache::Writer>();
        RoomStateCache::Writer& writer = *cache->_writer;
        const bool unchanged = cache->_promise != 0 && writer.KeptUnder == cache->_promise;
        shared = writer.RoomPart.Append(json, update, room, unchanged);
        writer.KeptUnder = writer.RoomPart.Keeps() ? cache->_promise : 0;
        start = &writer.Start;
    } else {
        shared = ThisThreadsRoomPart().Append(json, update, room);
    }
    return GzipCompress(std::string_view(json).substr(0, shared), std::string_view(json).substr(shared), start);
}

AnyRecord EnvelopeReader::Decode(std::string_view payload) const {
    if (payload.empty()) return {};
    const std::string json = Comperesor::DecompressString(payload, _maxInflatedBytes);
    return json.empty() ? AnyRecord() : ReadJson<AnyRecord>(json, Dialect::App, &_binder);
}

}  // namespace pelmix
