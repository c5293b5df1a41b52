// Turns C++ types into ValueTypes. Include record.h, of which this is the inner half.
#pragma once

namespace pelmix {
namespace field_options {

// Keeps a reference, not a copy: the member's address is what places the field, so the prototype
// must outlive this.
template <class T>
struct NamedField {
    const char* Name;
    const T& Member;
    bool ByName;
};

template <class T>
NamedField<T> Renamed(const char* name, const T& member) {
    return {name, member, false};
}

template <class T>
NamedField<T> ByName(const char* name, const T& member) {
    return {name, member, true};
}

// Has no body and is used only inside decltype, to deduce the class from a pointer to its member.
template <class Record, class Result>
Record* OwnerOf(Result Record::*);

// The getter is a template argument, so the lambda needs no capture. It must be callable on a
// const record. The reader stores nothing for such a field.
template <auto Getter>
Field Computed(const char* name) {
    using Record = std::remove_pointer_t<decltype(OwnerOf(Getter))>;
    using Result = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const Record&>>;
    return {.Name = name, .Type = &TypeOf<Result>, .Compute = [](const void* record, ElementVisitor& visitor) {
                // A getter that returns by value gives a temporary, which this reference keeps
                // alive until Visit returns.
                const Result& result = (static_cast<const Record*>(record)->*Getter)();
                visitor.Visit({}, &result);
            }};
}

}  // namespace field_options

namespace detail {

inline size_t Distance(const void* from, const void* to) {
    return static_cast<const char*>(to) - static_cast<const char*>(from);
}

// Where one field of a prototype lies; small, since a record hands over hundreds.
struct FieldSource {
    // Either Ready points to a finished Field and the rest keeps its defaults, or Type and Member
    // describe a member of the prototype.
    const char* Name = "";
    TypeGetter Type = nullptr;
    const void* Member = nullptr;
    bool ByName = false;
    const Field* Ready = nullptr;

    // Implicit, so that bare members can be passed; their name stays empty. Type is stored
    // uncalled: asking here for a member type that leads back to the record would re-enter its
    // unfinished TypeOf.
    template <class T>
    FieldSource(const T& member) : Type(&TypeOf<T>), Member(&member) {}
    // More specialised than the constructor above, so overload resolution picks it for what
    // Renamed and ByName return.
    template <class T>
    FieldSource(const field_options::NamedField<T>& field)
        : Name(field.Name), Type(&TypeOf<T>), Member(&field.Member), ByName(field.ByName) {}
    FieldSource(const Field& field) : Ready(&field) {}
};

ValueType RecordType(const void* prototype, std::string_view name, std::string_view members,
                     std::initializer_list<FieldSource> fields, const ValueType* base, size_t baseOffset);

template <class Record, class Base>
struct RecordBuilder {
    static ValueType Build(const Record& prototype, const char* name, const char* members, const auto&... fields) {
        if constexpr (std::is_void_v<Base>) {
            return RecordType(&prototype, name, members, {FieldSource(fields)...}, nullptr, 0);
        } else {
            // The cast moves the pointer to the base part. With struct C : A, B and an A of 8
            // bytes, B typically starts at offset 8.
            const size_t offset = Distance(&prototype, static_cast<const Base*>(&prototype));
            return RecordType(&prototype, name, members, {FieldSource(fields)...}, &TypeOf<Base>(), offset);
        }
    }
};

template <class Enum>
struct EnumBuilder {
    static ValueType Integer() { return IntegerType(sizeof(Enum), std::is_signed_v<std::underlying_type_t<Enum>>); }

    static ValueType Build(const char* name, const char* enumerators, auto... values) {
        // Values widen to int64_t whatever the underlying type, as the reader takes an
        // enumerator's value in that form.
        return EnumType(Integer(), name, enumerators, {static_cast<int64_t>(values)...});
    }
};

template <class List>
ValueType DescribeList() {
    using Element = typename List::value_type;
    // Maps have a key_type too, but Describe sends them to DescribeMap before it gets here.
    constexpr bool IsSet = requires { typename List::key_type; };
    constexpr auto Name = IsSet ? "System.Collections.Generic.HashSet" : "System.Collections.Generic.List";
    ValueType type = requires { typename List::IsArray; } ? ArrayType(TypeOf<Element>())
                                                          : GenericType(ValueKind::List, Name, {&TypeOf<Element>()});
    type.Element = &TypeOf<Element>;
    type.ForEach = [](const void* list, ElementVisitor& visitor) {
        // std::vector<bool> yields temporary bools; the reference holds each until Visit returns.
        for (const Element& element : *static_cast<const List*>(list)) visitor.Visit({}, &element);
    };
    // bool is left out because std::vector<bool> may pack its elements as bits, which leaves no
    // array of bool to point to.
    if constexpr (requires(const List& list) { std::data(list); } && !std::is_same_v<Element, bool>) {
        type.Contiguous = [](const void* list) -> std::pair<const void*, size_t> {
            const List& elements = *static_cast<const List*>(list);
            return {std::data(elements), std::size(elements)};
        };
    }
    type.Clear = [](void* list) { static_cast<List*>(list)->clear(); };
    type.Add = [](void* address, std::string_view, ElementFiller& filler) {
        List& list = *static_cast<List*>(address);
        // A set's element cannot change in place, as its position depends on its value, and
        // std::vector<bool> has no bool to fill, so a local one is filled first. A set drops
        // repeats: reading [1, 1, 2] leaves two elements.
        if constexpr (IsSet || std::is_same_v<Element, bool>) {
            Element element{};
            filler.Fill(&element);
            list.insert(list.end(), std::move(element));
        } else {
            filler.Fill(&list.emplace_back());
        }
        return true;
    };
    return type;
}

template <class Key>
std::string FormatKey(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return EnumName(key);
    } else if constexpr (std::is_integral_v<Key>) {
        return std::to_string(key);
    } else {
        return key;
    }
}

// The whole number must be used up: "12" gives 12, while "12x" and an empty text give nothing. An
// enum key may be a number or a name; a number is taken without checking that an enumerator has
// it.
template <class Key>
std::optional<Key> ParseKey(std::string_view text) {
    if constexpr (std::is_enum_v<Key>) {
        const auto number = ParseKey<std::underlying_type_t<Key>>(text);
        return number ? static_cast<Key>(*number) : ParseEnum<Key>(text);
    } else if constexpr (std::is_integral_v<Key>) {
        Key key{};
        const auto [end, error] = std::from_chars(text.begin(), text.end(), key);
        return error == std::errc() && end == text.end() ? std::optional(key) : std::nullopt;
    } else {
        return Key(text);
    }
}

template <class Map>
ValueType DescribeMap() {
    using Key = typename Map::key_type;
    using Element = typename Map::mapped_type;
    ValueType type =
        GenericType(ValueKind::Map, "System.Collections.Generic.Dictionary", {&TypeOf<Key>(), &TypeOf<Element>()});
    type.Element = &TypeOf<Element>;
    type.ForEach = [](const void* map, ElementVisitor& visitor) {
        for (const auto& [key, element] : *static_cast<const Map*>(map)) visitor.Visit(FormatKey(key), &element);
    };
    type.Clear = [](void* map) { static_cast<Map*>(map)->clear(); };
    type.Add = [](void* map, std::string_view text, ElementFiller& filler) {
        const auto key = ParseKey<Key>(text);
        // operator[] makes the element for a new key and returns the present one for a repeated
        // key, so a later plain value replaces the earlier. An unfit key leaves the map untouched,
        // and the false makes Reader::Add fail.
        if (key) filler.Fill(&(*static_cast<Map*>(map))[*key]);
        return key.has_value();
    };
    return type;
}

template <class Nullable>
ValueType DescribeNullable() {
    using Element = std::remove_cvref_t<decltype(*std::declval<Nullable>())>;
    const ValueType& element = TypeOf<Element>();
    ValueType type{.Kind = ValueKind::Nullable, .Name = element.Name, .Tag = element.Tag, .Element = &TypeOf<Element>};
    type.ForEach = [](const void* address, ElementVisitor& visitor) {
        if (const Nullable& nullable = *static_cast<const Nullable*>(address)) visitor.Visit({}, &*nullable);
    };
    type.Clear = [](void* nullable) { static_cast<Nullable*>(nullable)->reset(); };
    type.Add = [](void* address, std::string_view, ElementFiller& filler) {
        Nullable& nullable = *static_cast<Nullable*>(address);
        // std::optional is emplaced first and filled in place. std::shared_ptr has no emplace, so
        // its element is filled apart and assigned last; if filling throws, the old pointer stays.
        // Either way the element is new and keeps nothing of the former one.
        if constexpr (requires { nullable.emplace(); }) {
            filler.Fill(&nullable.emplace());
        } else {
            auto made = std::make_shared<Element>();
            filler.Fill(made.get());
            nullable = std::move(made);
        }
        return true;
    };
    return type;
}

template <class Number>
ValueType DescribeCustomNumber() {
    ValueType type = BasicType(ValueKind::CustomNumber, Number::TypeName);
    type.FormatNumber = [](const void* number) { return static_cast<const Number*>(number)->ToString(); };
    type.ParseNumber = [](std::string_view text, void* number) {
        const auto parsed = Number::Parse(text);
        // Written only after a successful parse, so a refused text leaves the number as it was.
        if (parsed) *static_cast<Number*>(number) = *parsed;
        return parsed.has_value();
    };
    return type;
}

// The order decides, since many types fit several branches: bool is also integral, and strings and
// maps have clear() as lists do. Specific types therefore come before the tests by shape, and
// lists are what remains.
template <class T>
ValueType Describe() {
    if constexpr (Described<T>) {
        return DescribeType(TypeKey<T>());
    } else if constexpr (requires { DescribeEnum(TypeKey<T>()); }) {
        return DescribeEnum(TypeKey<T>());
    } else if constexpr (std::is_enum_v<T>) {
        return EnumBuilder<T>::Integer();
    } else if constexpr (std::is_same_v<T, bool>) {
        return BasicType(ValueKind::Bool, "System.Boolean");
    } else if constexpr (std::is_integral_v<T>) {
        return IntegerType(sizeof(T), std::is_signed_v<T>);
    } else if constexpr (std::is_same_v<T, float>) {
        return BasicType(ValueKind::Float, "System.Single");
    } else if constexpr (std::is_same_v<T, double>) {
        return BasicType(ValueKind::Double, "System.Double");
    } else if constexpr (std::is_same_v<T, Text>) {
        return BasicType(ValueKind::Text, "System.String");
    } else if constexpr (std::is_same_v<T, std::string>) {
        return BasicType(ValueKind::String, "System.String");
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return BasicType(ValueKind::Date, "System.DateTime");
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return BasicType(ValueKind::Tree, "System.Object");
    } else if constexpr (std::is_base_of_v<AnyRecord, T>) {
        ValueType type = BasicType(ValueKind::Any, "System.Object");
        // A set Element tells Reader::Any that only records fitting the bound are accepted.
        if constexpr (requires { typename T::Bound; }) {
            type.Element = &TypeOf<typename T::Bound>;
            type.Name = type.Element().Name;
            type.Tag = type.Element().Tag;
        }
        return type;
    } else if constexpr (CustomNumber<T>) {
        return DescribeCustomNumber<T>();
    } else if constexpr (requires { typename T::mapped_type; }) {
        return DescribeMap<T>();
    } else if constexpr (requires(T nullable) { nullable.reset(); }) {
        return DescribeNullable<T>();
    } else {
        static_assert(requires(T list) { list.clear(); }, "This type cannot travel: is its PELMIX_RECORD missing?");
        return DescribeList<T>();
    }
}

// Adds what follows from T alone. Size also decides how many bytes StoreInteger writes and how
// much Reader::Add charges for an element.
template <class T>
ValueType Complete() {
    ValueType type = Describe<T>();
    type.Size = sizeof(T);
    // new T() value-initialises, so a plain number starts at zero; the deleter must cast back to T
    // because it is handed a void*.
    type.Create = [] { return Own(new T(), [](void* value) { delete static_cast<T*>(value); }); };
    return type;
}

}  // namespace detail

// Builds one description for each T on first use; concurrent first calls wait for it. Its address
// identifies the type, which Reader::CheckTag relies on when it compares pointers.
template <class T>
const ValueType& TypeOf() {
    // Never destroyed: threads may still write records while the process ends.
    static const ValueType* const type = detail::Keep(&detail::Complete<T>);
    return *type;
}

}  // namespace pelmix
