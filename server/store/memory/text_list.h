// A list of short texts packed into one block: a user id takes 10 bytes in it, where a vector spends 32, and an empty
// list holds nothing but its pointer.
#pragma once

#include <cstdint>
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
    TextList(const TextList& other);
    TextList(TextList&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    TextList& operator=(const TextList& other);
    TextList& operator=(TextList&& other) noexcept;
    ~TextList();

    Iterator begin() const { return Iterator(Bytes()); }
    Iterator end() const { return Iterator(Bytes() + Used()); }
    bool empty() const { return Used() == 0; }
    std::size_t size() const;

    bool Contains(std::string_view entry) const;
    std::vector<std::string> ToVector() const;

    void Add(std::string_view entry);
    /// Adds the entry unless it is there.
    void AddOnce(std::string_view entry);
    /// False when the entry is not there.
    bool RemoveFirst(std::string_view entry);
    void RemoveAll(std::string_view entry);
    void ShrinkToFit();

    template <class Predicate>
    void RemoveIf(Predicate goes) {
        TextList kept;
        for (const std::string_view entry : *this) {
            if (!goes(entry)) {
                kept.Add(entry);
            }
        }
        *this = std::move(kept);
    }

private:
    // The entries, each followed by a NUL, after a header with their length and the room for them.
    struct Block {
        std::uint32_t Used;
        std::uint32_t Room;
    };

    const char* Bytes() const { return _block ? reinterpret_cast<const char*>(_block + 1) : nullptr; }
    char* Bytes() { return _block ? reinterpret_cast<char*>(_block + 1) : nullptr; }
    std::size_t Used() const { return _block ? _block->Used : 0; }
    // A new block with room for `room` bytes and as many of the entries as fit; none when it is 0.
    Block* Copied(std::size_t room) const;
    // Moves the entries to a block of that room.
    void Resize(std::size_t room);

    Block* _block = nullptr;
};

ValueType DescribeType(TypeKey<TextList>);

}  // namespace pelmix
