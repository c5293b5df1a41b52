#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/json/json.h"
#include "platform/json/tree.h"

namespace pelmix {
namespace {

template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

template <class Function>
struct Visitor final : ElementVisitor {
    explicit Visitor(Function function) : Call(function) {}
    void Visit(std::string_view key, const void* element) override { Call(key, element); }
    Function Call;
};

template <class Function>
void ForEach(const ValueType& type, const void* container, Function function) {
    Visitor visitor(function);
    type.ForEach(container, visitor);
}

template <class Integer>
Integer Load(const void* value) {
    Integer integer;
    std::memcpy(&integer, value, sizeof integer);
    return integer;
}

int64_t LoadInteger(const ValueType& type, const void* value) {
    switch (type.Size) {
        case 1: return type.Signed ? int64_t{Load<int8_t>(value)} : Load<uint8_t>(value);
        case 2: return type.Signed ? int64_t{Load<int16_t>(value)} : Load<uint16_t>(value);
        case 4: return type.Signed ? int64_t{Load<int32_t>(value)} : Load<uint32_t>(value);
        default: return Load<int64_t>(value);
    }
}

bool IsNull(const ValueType& type, const void* value) {
    bool isNull = false;
    if (type.Kind == ValueKind::Text) isNull = As<Text>(value).IsNull();
    if (type.Kind == ValueKind::Any) isNull = !As<AnyRecord>(value);
    if (type.Kind == ValueKind::Nullable) {
        isNull = true;
        ForEach(type, value, [&](std::string_view, const void*) { isNull = false; });
    }
    return isNull;
}

// The bytes that may begin something to escape: controls, quote, backslash, and the leads of U+0085 and U+2028/9.
constexpr auto MayNeedEscape = [] {
    std::array<bool, 256> table{};
    for (int control = 0; control < 0x20; ++control) table[control] = true;
    table['"'] = table['\\'] = table[0xC2] = table[0xE2] = true;
    return table;
}();

// Whether any of the eight bytes at `bytes` is among those, found a word at a time; it may be wrong only in saying yes.
bool MayNeedEscapeIn(const char* bytes) {
    constexpr uint64_t Ones = 0x0101010101010101;
    constexpr uint64_t Highs = 0x8080808080808080;
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const auto below = [&](uint64_t bound) { return (word - Ones * bound) & ~word & Highs; };
    const auto holds = [&](uint8_t byte) {
        const uint64_t differences = word ^ (Ones * byte);
        return (differences - Ones) & ~differences & Highs;
    };
    return (below(0x20) | holds('"') | holds('\\') | holds(0xC2) | holds(0xE2)) != 0;
}

struct Escape {
    std::string_view From, To;
};
constexpr Escape Escapes[] = {{"\"", "\\\""},        {"\\", "\\\\"},       {"\n", "\\n"}, {"\r", "\\r"},
                              {"\t", "\\t"},         {"\b", "\\b"},        {"\f", "\\f"}, {"\u0085", "\\u0085"},
                              {"\u2028", "\\u2028"}, {"\u2029", "\\u2029"}};

class Writer {
public:
    Writer(std::string& out, Dialect dialect) : _out(out), _used(out.size()), _dialect(dialect) {}
    ~Writer() { _out.resize(_used); }

    void Value(const ValueType& type, const void* value, bool byName = false) {
        if (IsNull(type, value)) return Put("null");
        switch (type.Kind) {
            case ValueKind::Bool: return As<bool>(value) ? Put("true") : Put("false");
            case ValueKind::Integer: return Integer(type, LoadInteger(type, value), byName);
            case ValueKind::Float: return Real(As<float>(value));
            case ValueKind::Double: return Real(As<double>(value));
            case ValueKind::CustomNumber: return Put(type.FormatNumber(value));
            case ValueKind::Text: return String(As<Text>(value));
            case ValueKind::String: return String(As<std::string>(value));
            case ValueKind::Date: return String(As<DateTime>(value).ToString());
            case ValueKind::Record: return Record(type, static_cast<const char*>(value));
            case ValueKind::List: return List(type, value, byName);
            case ValueKind::Map: return Map(type, value, byName);
            case ValueKind::Nullable:
                return ForEach(type, value, [&](auto, const void* held) { Value(type.Element(), held, byName); });
            case ValueKind::Any: return Value(*As<AnyRecord>(value).Type(), As<AnyRecord>(value).Address());
            case ValueKind::Tree: return Tree(As<JsonValue>(value));
        }
    }

private:
    // Appending through a plain pointer is several times faster than std::string::append for such short pieces.
    char* Room(size_t bytes) {
        if (_out.size() - _used < bytes) Grow(bytes);
        return _out.data() + _used;
    }

    // Kept apart, so that `Put` is small enough to be inlined and copies a literal without a call.
    // The room is cleared as it is made, so it is made a little at a time: only a little more than is written.
    [[gnu::noinline]] void Grow(size_t bytes) {
        constexpr size_t Step = 256;
        _out.resize(_used + std::max(bytes, Step));
    }

    void Put(char c) {
        *Room(1) = c;
        ++_used;
    }

    void Put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        _used += text.size();
    }

    // Every member and element is followed by a comma; the last one gives way to the closing bracket.
    void Close(char bracket) {
        if (_out[_used - 1] == ',') --_used;
        Put(bracket);
    }

    template <class Number>
    std::string_view Digits(Number number) {
        constexpr size_t Longest = 32;
        char* begin = Room(Longest);
        const size_t length = std::to_chars(begin, begin + Longest, number).ptr - begin;
        _used += length;
        return {begin, length};
    }

    void Integer(const ValueType& type, int64_t number, bool byName) {
        if (const Enumerator* enumerator = byName ? type.FindEnumerator(number) : nullptr)
            return String(enumerator->Name);
        type.Signed ? Digits(number) : Digits(static_cast<uint64_t>(number));
    }

    template <class Number>
    void Real(Number number) {
        if (!std::isfinite(number)) return String(std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity");
        if (Digits(number).find_first_of(".e") == std::string_view::npos) Put(".0");
    }

    void String(std::string_view text) {
        Put('"');
        while (!text.empty()) {
            size_t plain = 0;
            while (plain + sizeof(uint64_t) <= text.size() && !MayNeedEscapeIn(text.data() + plain)) {
                plain += sizeof(uint64_t);
            }
            while (plain < text.size() && !MayNeedEscape[static_cast<uint8_t>(text[plain])]) ++plain;
            Put(text.substr(0, plain));
            text.remove_prefix(plain);
            if (!text.empty()) text.remove_prefix(Special(text));
        }
        Put('"');
    }

    // Writes the first character and returns the bytes that it took.
    size_t Special(std::string_view text) {
        for (const auto& [from, to] : Escapes) {
            if (!text.starts_with(from)) continue;
            Put(to);
            return from.size();
        }
        const uint8_t byte = text[0];
        byte < 0x20 ? Put(fmt::format("\\u{:04x}", byte)) : Put(text[0]);
        return 1;
    }

    void OpenObject(const ValueType& type) {
        if (_dialect == Dialect::Plain) return Put('{');
        Put("{\"$type\":\"");
        Put(_dialect == Dialect::App ? type.Tag : type.Name);
        Put("\",");
    }

    void Member(const Field& field, const void* value) {
        const ValueType& type = field.Type();
        if (_dialect == Dialect::Chat && IsNull(type, value)) return;
        Put(field.Key);
        Value(type, value, field.ByName);
        Put(',');
    }

    void Record(const ValueType& type, const char* record) {
        OpenObject(type);
        for (const Field& field : type.Fields) {
            if (field.Compute) {
                Visitor visitor([&](std::string_view, const void* value) { Member(field, value); });
                field.Compute(record + field.Offset, visitor);
            } else {
                Member(field, record + field.Offset);
            }
        }
        Close('}');
    }

    void List(const ValueType& type, const void* list, bool byName) {
        const bool tagged = _dialect != Dialect::Plain;
        if (tagged) OpenObject(type);
        Put(tagged ? "\"$values\":[" : "[");
        const ValueType& elementType = type.Element();
        const auto element = [&](const void* value) {
            Value(elementType, value, byName);
            Put(',');
        };
        if (type.Contiguous) {
            const auto [first, count] = type.Contiguous(list);
            for (size_t at = 0; at < count; ++at) element(static_cast<const char*>(first) + at * elementType.Size);
        } else {
            ForEach(type, list, [&](std::string_view, const void* value) { element(value); });
        }
        Close(']');
        if (tagged) Put('}');
    }

    void Entry(std::string_view key, const ValueType& type, const void* value, bool byName) {
        String(key);
        Put(':');
        Value(type, value, byName);
        Put(',');
    }

    void Map(const ValueType& type, const void* map, bool byName) {
        OpenObject(type);
        ForEach(type, map, [&](std::string_view key, const void* value) { Entry(key, type.Element(), value, byName); });
        Close('}');
    }

    void Tree(const JsonValue& tree) {
        std::visit([this](const auto& node) { Node(node); }, tree.Value());
    }

    void Node(std::nullptr_t) { Put("null"); }

    void Node(const JsonValue::Elements& elements) {
        Put('[');
        for (const JsonValue& element : elements) {
            Tree(element);
            Put(',');
        }
        Close(']');
    }

    void Node(const JsonValue::Members& members) {
        Put('{');
        for (const auto& [name, value] : members) Entry(name, TypeOf<JsonValue>(), &value, false);
        Close('}');
    }

    template <class Plain>
    void Node(const Plain& value) {
        Value(TypeOf<Plain>(), &value);
    }

    std::string& _out;
    size_t _used;
    Dialect _dialect;
};

}  // namespace

void AppendJson(std::string& out, const ValueType& type, const void* value, Dialect dialect) {
    Writer(out, dialect).Value(type, value);
}

std::string IndentJson(std::string_view compact) {
    std::string text;
    size_t depth = 0;
    const auto newLine = [&] { text.append("\n").append(depth * 2, ' '); };
    const auto opens = [](char c) { return c == '{' || c == '['; };
    const auto closes = [](char c) { return c == '}' || c == ']'; };
    bool inString = false, escaped = false;
    for (const char c : compact) {
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
            text += c;
            continue;
        }
        if (closes(c) && depth > 0) --depth;
        // An empty object or list stays on its line.
        if (!text.empty() && (text.back() == ',' || opens(text.back()) != closes(c))) newLine();
        text += c;
        if (c == ':') text += ' ';
        if (opens(c)) ++depth;
        inString = c == '"';
    }
    return text;
}

std::string JsonValue::ToString() const {
    return WriteJson(*this, Dialect::Plain);
}

}  // namespace pelmix
