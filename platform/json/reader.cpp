/*
 * Parses JSON with simdjson's on-demand parser and stores the values straight into memory that a
 * ValueType describes. ReadJsonInto prepares a padded copy of the text and hands its root to
 * Reader::Value, which chooses by kind; containers and records lead back to Value for their
 * elements and fields. The parser moves forward only, so keys and values must be taken in order
 * and once. A Reader serves one call and carries the depth and memory left through the recursion.
 * Errors are thrown, and the target may be partly filled by then.
 */
#include <simdjson.h>
#include <strings.h>

#include <cmath>
#include <cstring>

#include "platform/json/json.h"
#include "platform/json/record_registry.h"
#include "platform/json/tree.h"
#include "platform/text/unicode.h"

namespace pelmix {
namespace {

using JsonObject = simdjson::ondemand::object;
using JsonType = simdjson::ondemand::json_type;
using Source = simdjson::ondemand::value;

constexpr int MaxDepth = 64;
// A list may come as an object whose member of this name holds the array, which leaves room for a
// tag beside it.
constexpr std::string_view ValuesKey = "$values";

template <class T>
T& As(void* value) {
    return *static_cast<T*>(value);
}

// Lets type.Add, which knows the container but not the parser, call back into the Reader once it
// has made room for an element.
template <class Function>
struct Filler final : ElementFiller {
    explicit Filler(Function function) : Call(function) {}
    void Fill(void* element) override { Call(element); }
    Function Call;
};

// The detail often comes from the payload, so it is shortened before it enters the message.
[[noreturn]] void Fail(std::string_view what, std::string_view detail) {
    constexpr size_t LongestDetail = 200;
    throw JsonError(fmt::format("{}: {}", what, Utf8Prefix(detail, LongestDetail)));
}

// Gives nothing unless the number fits and uses up the text: as an int64_t, "12" passes, but "12
// ", "1.5" and an empty text do not.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

// A number, true, false or null exactly as written, so that no digit is lost.
std::string_view Token(Source& source) {
    // The raw token runs on to the next one, blanks included. The cast matters where char is
    // signed: bytes of 0x80 and above would be negative and be trimmed as well.
    std::string_view token = source.raw_json_token();
    while (!token.empty() && static_cast<uint8_t>(token.back()) <= ' ') token.remove_suffix(1);
    return token;
}

// The text of a string or of a number: each may stand for the other.
std::string_view Scalar(Source& source, JsonType kind) {
    if (kind == JsonType::object || kind == JsonType::array) Fail("Expected a plain value", Token(source));
    // So "12" in quotes fits an integer, and a bare 12 put into a string field becomes the text
    // 12. The result is a view, to be copied by whoever keeps it.
    return kind == JsonType::string ? std::string_view(source.get_string()) : Token(source);
}

bool ParseBool(std::string_view text) {
    if (text != "true" && text != "false" && text != "1" && text != "0") Fail("Expected true or false", text);
    return text == "true" || text == "1";
}

// A number outside the range of Real fails too: 1e40 is refused for a float and accepted for a
// double.
template <class Real>
Real ParseReal(std::string_view text) {
    const auto number = ParseWhole<Real>(text);
    if (!number) Fail("Expected a number", text);
    return *number;
}

// Takes a number or, failing that, the name of an enumerator, and writes exactly type.Size bytes.
void StoreInteger(const ValueType& type, std::string_view text, void* target) {
    // An unsigned number is carried as the same 64 bits: 18446744073709551615 is -1 here, and
    // copying all eight bytes restores it.
    std::optional<int64_t> number =
        type.Signed ? ParseWhole<int64_t>(text) : std::optional<int64_t>(ParseWhole<uint64_t>(text));
    if (const Enumerator* named = number ? nullptr : type.FindEnumerator(text)) number = named->Value;
    if (!number) Fail("Expected an integer", text);
    // Eight-byte types were checked by the parse, and shifting by all 64 bits would be undefined.
    if (type.Size < sizeof(int64_t)) {
        // What lies above the value bits must be 0, or -1 for a negative number. For a signed byte
        // the shift is 7: 127 gives 0 and -128 gives -1, but 128 gives 1 and is refused. For an
        // unsigned byte it is 8: 255 gives 0 and 256 gives 1.
        const int64_t above = *number >> (type.Size * 8 - type.Signed);
        if (above != 0 && !(type.Signed && above == -1)) Fail("Integer out of range", text);
    }
    // The copy takes the first bytes of a wider integer, which are its low ones only in this byte
    // order.
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(target, &*number, type.Size);
}

// The module follows the first comma outside the brackets of generic arguments.
std::pair<std::string_view, std::string_view> SplitTag(std::string_view tag) {
    // In "A`1[[B, M]], N" the search starts at the last bracket, so the comma before M is passed
    // over; the name is "A`1[[B, M]]" and the module "N".
    const size_t bracket = tag.rfind(']');
    const size_t comma = tag.find(',', bracket == tag.npos ? 0 : bracket);
    if (comma == tag.npos) return {tag, {}};
    std::string_view module = tag.substr(comma + 1);
    while (module.starts_with(' ')) module.remove_prefix(1);
    return {tag.substr(0, comma), module};
}

// An exact match wins wherever it stands; otherwise the first field that differs only in case is
// taken. With fields id and ID, the key ID finds the second and Id the first.
const Field* FindField(const ValueType& type, std::string_view name) {
    const Field* ignoringCase = nullptr;
    for (const Field& field : type.Fields) {
        if (field.Name.size() != name.size()) continue;
        if (field.Name == name) return &field;
        if (!ignoringCase && strncasecmp(field.Name.data(), name.data(), name.size()) == 0) ignoringCase = &field;
    }
    return ignoringCase;
}

// The members of an object, which can be walked only once.
class Members {
public:
    Members(Source& source, const char* textEnd)
        : _object(source.get_object()), _at(_object.begin()), _end(_object.end()), _textEnd(textEnd) {}

    bool Next() {
        // Moving on waits until the next call, because it skips whatever is left of the current
        // value, which the caller may still want to read.
        if (std::exchange(_started, true)) ++_at;
        if (!(_at != _end)) return false;
        // Dereferencing reads the key from the parser, so it is done once for each member and the
        // result is kept in _field.
        if (const auto error = (*_at).get(_field)) throw simdjson::simdjson_error(error);
        return true;
    }

    // Compares without unescaping: members usually come in the order in which we write them.
    bool HasQuotedKey(std::string_view quoted) const {
        // raw() points behind the opening quote, so one step back includes it. With both quotes
        // compared, "id" cannot match the start of "idx". The length test keeps the comparison
        // inside the text.
        const char* key = _field.key().raw() - 1;
        return static_cast<size_t>(_textEnd - key) >= quoted.size() &&
               std::memcmp(key, quoted.data(), quoted.size()) == 0;
    }
    // Asked only about the first member; a $type further on is handled like any other key.
    bool IsTag() const { return HasQuotedKey("\"$type\""); }
    // Once a member.
    std::string_view Key() { return _field.unescaped_key(); }
    Source& Value() { return _field.value(); }

private:
    JsonObject _object;
    simdjson::ondemand::object_iterator _at, _end;
    simdjson::ondemand::field _field;
    const char* _textEnd;
    bool _started = false;
};

class Reader {
public:
    Reader(std::string_view text, Dialect dialect, const TypeResolver* resolver)
        : _textEnd(text.end()),
          _dialect(dialect),
          _resolver(resolver),
          _memoryLeft(BaseMemory + text.size() * MemoryPerByte) {}

    // type() looks at the value without consuming it, so each branch can still read the source. A
    // null is handled first, whatever the kind.
    void Value(Source& source, const ValueType& type, void* target) {
        const JsonType kind = source.type();
        if (kind == JsonType::null) return Null(source, type, target);
        switch (type.Kind) {
            case ValueKind::Bool: As<bool>(target) = ParseBool(Scalar(source, kind)); return;
            case ValueKind::Integer: return StoreInteger(type, Scalar(source, kind), target);
            case ValueKind::Float: As<float>(target) = ParseReal<float>(Scalar(source, kind)); return;
            case ValueKind::Double: As<double>(target) = ParseReal<double>(Scalar(source, kind)); return;
            case ValueKind::CustomNumber:
                if (!type.ParseNumber(Scalar(source, kind), target)) Fail("Expected a number of type", type.Name);
                return;
            case ValueKind::Text: As<Text>(target) = Scalar(source, kind); return;
            case ValueKind::String: As<std::string>(target) = Scalar(source, kind); return;
            case ValueKind::Date: return Date(Scalar(source, kind), As<DateTime>(target));
            // Add makes the inner value and reads this same source into it.
            case ValueKind::Nullable: return Add(source, type, target, {});
            case ValueKind::Any: As<AnyRecord>(target) = Any(source, kind, type); return;
            case ValueKind::Tree: As<JsonValue>(target) = Tree(source); return;
            case ValueKind::List:
                // Anything but an array goes on to Object, which looks for the $values member.
                if (kind == JsonType::array) return Elements(source, type, target);
                [[fallthrough]];
            case ValueKind::Record:
            // A plain value fails here, as get_object throws when the source is no object.
            case ValueKind::Map: return Object(source, type, target);
        }
    }

private:
    // A few bytes of text can stand for a large record; this bounds what a hostile text can make us allocate.
    static constexpr size_t BaseMemory = 4 << 20, MemoryPerByte = 12;

    struct Level {
        // Counts nesting for as long as it is in scope. A list wrapped in an object takes two
        // levels, one for the object and one for its $values.
        explicit Level(int& depth) : Depth(depth) {
            if (++Depth > MaxDepth) throw JsonError("Nested too deeply");
        }
        ~Level() { --Depth; }
        int& Depth;
    };

    // Nothing is given back, so this limits the total for one read. Empty records of 1000 bytes,
    // written as {} and a comma, earn 36 bytes and cost 1000 each, so about 4350 of them use up
    // the base amount. Comparing before subtracting keeps the unsigned rest from wrapping.
    void Spend(size_t bytes) {
        if (bytes > _memoryLeft) throw JsonError("Too many elements");
        _memoryLeft -= bytes;
    }

    void Null(Source& source, const ValueType& type, void* target) {
        // type() judges by the first letter, so the whole word is checked here.
        if (Token(source) != "null") Fail("Expected a value", Token(source));
        // The element of a list has been added by now, so [1, null] still gives two elements, the
        // second with its default.
        if (_dialect == Dialect::Chat) return;
        // A kind that has no Clear and is not named below keeps its value.
        if (type.Clear) type.Clear(target);
        if (type.Kind == ValueKind::Text) As<Text>(target) = nullptr;
        if (type.Kind == ValueKind::String) As<std::string>(target).clear();
        if (type.Kind == ValueKind::Any) As<AnyRecord>(target) = nullptr;
    }

    static void Date(std::string_view text, DateTime& target) {
        const auto date = DateTime::Parse(text);
        if (!date) Fail("Expected a date", text);
        target = *date;
    }

    void Add(Source& source, const ValueType& type, void* container, std::string_view key) {
        const ValueType& elementType = type.Element();
        // Charged before the container grows. Only the element's own size counts, not what it will
        // point to.
        Spend(elementType.Size);
        Filler filler([&](void* element) { Value(source, elementType, element); });
        // Lists and nullables accept any element; false comes from a map whose key type cannot
        // parse the key.
        if (!type.Add(container, key, filler)) Fail("Unfit key", key);
    }

    void Elements(Source& source, const ValueType& type, void* list) {
        const Level level(_depth);
        // Replaces what the list held; if $values is repeated, the last array stands.
        type.Clear(list);
        for (Source element : source.get_array()) Add(element, type, list, {});
    }

    // Without a resolver, no tag resolves and the read fails.
    const ValueType& Resolve(std::string_view tag) const {
        const auto [name, module] = SplitTag(tag);
        const ValueType* type = _resolver ? _resolver->Resolve(module, name) : nullptr;
        if (!type) Fail("Disallowed type in payload", name);
        return *type;
    }

    // The member's declared type decides what is made; the tag must only agree with it.
    void CheckTag(std::string_view tag, const ValueType& type) const {
        // Plain accepts a tag unread, and the exact tag or name needs no further look.
        if (_dialect == Dialect::Plain || tag == type.Tag || tag == type.Name) return;
        const auto [name, module] = SplitTag(tag);
        // A record needs its own name and an application module. Other kinds compare only the part
        // before the bracket, so generic arguments may differ, and a list also accepts the tag of
        // an array or of a List.
        const bool fits = type.Kind == ValueKind::Record ? name == type.Name && module.starts_with(AppModule)
                                                         : name.starts_with(type.Name.substr(0, type.Name.find('['))) ||
                                                               (type.Kind == ValueKind::List &&
                                                                (name.ends_with("[]") || name.starts_with(ListPrefix)));
        // Last resort: the resolver must lead to this very description, which the addresses show.
        if (!fits && &Resolve(tag) != &type) Fail("Unfit type in payload", name);
    }

    void Object(Source& source, const ValueType& type, void* target) {
        const Level level(_depth);
        Members members(source, _textEnd);
        bool more = members.Next();
        // In a Plain map, $type is an ordinary key and stays in the map; elsewhere a leading tag
        // is checked and passed over.
        if (more && members.IsTag() && !(_dialect == Dialect::Plain && type.Kind == ValueKind::Map)) {
            CheckTag(members.Value().get_string(), type);
            more = members.Next();
        }
        Body(members, more, type, target);
    }

    // The members after the tag.
    void Body(Members& members, bool more, const ValueType& type, void* target) {
        // Clearing comes before the first member, so an empty object empties a map or list.
        if (type.Clear) type.Clear(target);
        for (size_t expected = 0; more; more = members.Next()) {
            if (type.Kind == ValueKind::Record) {
                Member(members, type, static_cast<char*>(target), expected);
            } else if (type.Kind == ValueKind::Map) {
                Add(members.Value(), type, target, members.Key());
            } else if (members.Key() == ValuesKey) {
                // Other members of a wrapped list are ignored.
                Elements(members.Value(), type, target);
            }
        }
    }

    // Tries the field after the last one found before it searches. With fields a, b, c and a text
    // holding a and c, a matches at once, b is tried for c and fails, and FindField then finds c.
    void Member(Members& members, const ValueType& type, char* record, size_t& expected) {
        const Field* field = expected < type.Fields.size() ? &type.Fields[expected] : nullptr;
        if (!field || !members.HasQuotedKey(field->Key)) field = FindField(type, members.Key());
        // An unknown member is no error; members.Next() skips its value.
        if (!field) return;
        expected = field - type.Fields.data() + 1;
        // A computed field has no place in the record, so its value is skipped as well.
        if (!field->Compute) Value(members.Value(), field->Type(), record + field->Offset);
    }

    AnyRecord Any(Source& source, JsonType kind, const ValueType& declared) {
        if (kind != JsonType::object) {
            // A set Element means that a record is required, which a plain value or an array
            // cannot be.
            if (declared.Element) Fail("Expected a record of type", declared.Name);
            return Untagged(Tree(source));
        }
        const Level level(_depth);
        Members members(source, _textEnd);
        bool more = members.Next();
        const ValueType* type = declared.Element ? &declared.Element() : nullptr;
        // Plain text is read for tags only when the caller gave a resolver. Otherwise a $type
        // stays among the members.
        if (more && members.IsTag() && (_resolver || _dialect != Dialect::Plain)) {
            const ValueType& tagged = Resolve(members.Value().get_string());
            // The tagged type may be more derived than the declared one, but must contain it.
            if (type && !tagged.OffsetOf(*type)) Fail("Unfit type in payload", tagged.Name);
            type = &tagged;
            more = members.Next();
        }
        // With neither tag nor declared type, nothing says which record to make, so the members
        // become a tree.
        if (!type) return AnyRecord::Holding(TreeObject(members, more));
        // Charged before Create allocates, as {} alone can ask for a large record.
        Spend(type->Size);
        auto value = type->Create();
        Body(members, more, *type, value.get());
        return AnyRecord(*type, std::move(value));
    }

    // Gives a value without a declared type the closest plain one. An array stays a JsonValue;
    // null never gets here, since Value handles it.
    static AnyRecord Untagged(JsonValue value) {
        if (const auto* flag = std::get_if<bool>(&value.Value())) return AnyRecord::Holding(*flag);
        if (const auto* integer = std::get_if<int64_t>(&value.Value())) return AnyRecord::Holding(*integer);
        if (const auto* real = std::get_if<double>(&value.Value())) return AnyRecord::Holding(*real);
        const auto* text = std::get_if<std::string>(&value.Value());
        if (!text) return AnyRecord::Holding(std::move(value));
        // The letter T is a cheap first test for a date with a time. "Total" passes it, fails to
        // parse and stays text; a date without a T stays text too.
        const auto date = text->find('T') == text->npos ? std::nullopt : DateTime::Parse(*text);
        return date ? AnyRecord::Holding(*date) : AnyRecord::Holding(Text(*text));
    }

    JsonValue TreeObject(Members& members, bool more) {
        JsonValue::Members read;
        for (; more; more = members.Next()) {
            // Taken before the value, because reading the value moves the parser past the key.
            const std::string_view key = members.Key();
            read.emplace_back(key, Tree(members.Value()));
        }
        return JsonValue::Object(std::move(read));
    }

    // Every node is charged, plain values included. Tags mean nothing here: a $type becomes an
    // ordinary member.
    JsonValue Tree(Source& source) {
        Spend(sizeof(JsonValue));
        const JsonType kind = source.type();
        if (kind == JsonType::string) return Scalar(source, kind);
        if (kind == JsonType::object) {
            const Level level(_depth);
            Members members(source, _textEnd);
            return TreeObject(members, members.Next());
        }
        if (kind == JsonType::array) {
            const Level level(_depth);
            JsonValue list = JsonValue::List();
            for (Source element : source.get_array()) list.Add(Tree(element));
            return list;
        }
        const std::string_view token = Token(source);
        if (token == "null") return nullptr;
        if (kind == JsonType::boolean) return ParseBool(token);
        // The narrowest fit comes first: 9223372036854775807 is an int64_t, one more is a
        // uint64_t, and 1.5 or 1e3, which do not parse whole as integers, become doubles.
        if (const auto number = ParseWhole<int64_t>(token)) return *number;
        if (const auto number = ParseWhole<uint64_t>(token)) return *number;
        return ParseReal<double>(token);
    }

    static constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1";

    const char* _textEnd;
    Dialect _dialect;
    const TypeResolver* _resolver;
    size_t _memoryLeft;
    int _depth = 0;
};

// Views handed out during a read point into these buffers and end with the next Prepare.
struct Workspace {
    simdjson::ondemand::parser Parser;
    std::string Buffer;

    // The text is put inside a list, so that a plain value at the root is read like any other.
    std::string_view Prepare(std::string_view text) {
        // simdjson reads beyond the end of its input, so the padding must really be there; the
        // returned view leaves it out.
        Buffer.assign("[").append(text).append("]").append(simdjson::SIMDJSON_PADDING, ' ');
        return {Buffer.data(), text.size() + 2};
    }
};

}  // namespace

void ReadJsonInto(std::string_view text, const ValueType& type, void* value, Dialect dialect,
                  const TypeResolver* resolver) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Each thread keeps its buffers, but does not let one huge text make them huge for good.
    constexpr size_t LargestKept = 256 << 10;
    // A callback must not start another read of a small text on the same thread while one is
    // running, as both would use this buffer.
    thread_local Workspace kept;
    std::optional<Workspace> passing;
    Workspace& workspace = text.size() > LargestKept ? passing.emplace() : kept;

    // Removed before Prepare puts a bracket in front, where the mark would no longer lead the
    // text.
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    // The repaired text may be a temporary, since Prepare copies it into the buffer.
    const std::string_view prepared = simdjson::validate_utf8(text.data(), text.size())
                                          ? workspace.Prepare(text)
                                          : workspace.Prepare(RepairUtf8(text));
    try {
        simdjson::ondemand::document document = workspace.Parser.iterate(prepared, workspace.Buffer.size());
        Reader reader(prepared, dialect, resolver);
        int roots = 0;
        for (Source root : document.get_array()) {
            // Only the first value is stored; further ones are merely counted.
            if (++roots == 1) reader.Value(root, type, value);
        }
        // The added brackets could hide stray text: "1, 2" gives two roots and an empty text none,
        // while "1]" becomes "[1]]" and leaves a bracket behind the end of the list.
        const bool atEnd = document.current_location().error() == simdjson::OUT_OF_BOUNDS;
        if (roots != 1 || !atEnd) throw JsonError("Expected exactly one JSON value");
    } catch (const simdjson::simdjson_error& error) {
        // Callers such as TryReadJson catch JsonError alone, so the parser's own errors are turned
        // into it.
        throw JsonError(error.what());
    }
}

JsonValue JsonValue::Parse(std::string_view text) {
    return ReadJson<JsonValue>(text, Dialect::Plain);
}

}  // namespace pelmix
