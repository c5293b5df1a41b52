// A list of short texts packed into one string: a user id takes 10 bytes in it, where a vector spends 32.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

/// Reads and writes as a JSON list of texts. Entries lose their NUL characters, as they would in the database.
class TextList {
public:
    class Iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const char* entry) : _entry(entry) {}

        std::string_view operator*() const { return _entry; }
        Iterator& operator++() {
            _entry += std::char_traits<char>::length(_entry) + 1;
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator&) const = default;

    private:
        const char* _entry = nullptr;
    };
    using value_type = std::string_view;
    using const_iterator = Iterator;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> entries);

    Iterator begin() const { return Iterator(_packed.data()); }
    Iterator end() const { return Iterator(_packed.data() + _packed.size()); }
    bool empty() const { return _packed.empty(); }
    std::size_t size() const;

    bool Contains(std::string_view entry) const;
    std::vector<std::string> ToVector() const;

    void Add(std::string_view entry);
    /// Adds the entry unless it is there.
    void AddOnce(std::string_view entry);
    /// False when the entry is not there.
    bool RemoveFirst(std::string_view entry);
    void RemoveAll(std::string_view entry);
    void ShrinkToFit() { _packed.shrink_to_fit(); }

    template <class Predicate>
    void RemoveIf(Predicate goes) {
        TextList kept;
        for (const std::string_view entry : *this) {
            if (!goes(entry)) {
                kept.Add(entry);
            }
        }
        _packed = std::move(kept._packed);
    }

private:
    std::string _packed;  // Each entry is followed by a NUL.
};

ValueType DescribeType(TypeKey<TextList>);

}  // namespace pelmix
