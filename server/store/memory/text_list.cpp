/*
 * Packs texts into a single heap block, each ended by a NUL, and reaches them by walking the
 * bytes. New blocks come from Copied, and a list without a block is simply empty. A change can
 * move or free the block, so views and iterators taken earlier must not be used after it.
 */
#include "server/store/memory/text_list.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace pelmix {

TextList::TextList(std::initializer_list<std::string_view> entries) {
    // Sizes the block once: "ab" and "cde" need 3 + 4 = 7 bytes, so the adds below do not
    // reallocate.
    std::size_t room = 0;
    for (const std::string_view entry : entries) {
        room += entry.size() + 1;
    }
    Resize(room);
    for (const std::string_view entry : entries) {
        Add(entry);
    }
}

TextList::TextList(const TextList& other) {
    *this = other;
}

TextList& TextList::operator=(const TextList& other) {
    // The copy is made before the old block goes, so a failed allocation leaves this list as it
    // was.
    if (this != &other) {
        ::operator delete(std::exchange(_block, other.Copied(other.Used())));
    }
    return *this;
}

TextList& TextList::operator=(TextList&& other) noexcept {
    // Moving a list onto itself would otherwise free the block that is to be kept.
    if (this != &other) {
        Resize(0);
        _block = std::exchange(other._block, nullptr);
    }
    return *this;
}

TextList::~TextList() {
    Resize(0);
}

std::size_t TextList::size() const {
    // One NUL per entry, so counting walks all the used bytes.
    return static_cast<std::size_t>(std::count(Bytes(), Bytes() + Used(), '\0'));
}

bool TextList::Contains(std::string_view entry) const {
    return std::ranges::find(*this, entry) != end();
}

std::vector<std::string> TextList::ToVector() const {
    std::vector<std::string> entries;
    entries.reserve(size());
    for (const std::string_view entry : *this) {
        entries.emplace_back(entry);
    }
    return entries;
}

void TextList::Add(std::string_view entry) {
    const std::size_t used = Used();
    const std::size_t needed = used + entry.size() + 1;
    if (needed > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("a text list cannot hold that much");
    }
    // The entry may view this list's own block, which is freed only once the entry has been copied.
    Block* old = nullptr;
    // With 100 bytes used of 100, a 9-character entry needs 110, and the new block gets 150.
    if (!_block || needed > _block->Room) {
        // Grows by half again, as a list read from the database grows one entry at a time.
        old = std::exchange(_block, Copied(std::max(needed, used + used / 2)));
    }
    char* const start = Bytes() + used;
    // NULs inside the entry are dropped, so fewer bytes than needed may be written; Used is taken
    // from where the copy stopped.
    char* const stop = std::remove_copy(entry.begin(), entry.end(), start, '\0');
    *stop = '\0';
    _block->Used = static_cast<std::uint32_t>(stop + 1 - Bytes());
    ::operator delete(old);
}

void TextList::AddOnce(std::string_view entry) {
    if (!Contains(entry)) {
        Add(entry);
    }
}

bool TextList::RemoveFirst(std::string_view entry) {
    const Iterator found = std::ranges::find(*this, entry);
    if (found == end()) {
        return false;
    }
    char* const start = Bytes() + ((*found).data() - Bytes());
    const std::size_t removed = entry.size() + 1;
    // Closes the gap: removing "cde" from "ab", "cde", "f" moves the last 2 bytes from offset 7 to
    // 3, and Used falls from 9 to 5.
    std::memmove(start, start + removed, Used() - (start - Bytes()) - removed);
    _block->Used -= static_cast<std::uint32_t>(removed);
    return true;
}

void TextList::RemoveAll(std::string_view entry) {
    // RemoveIf replaces the block only after its loop, so the entry may view this list.
    RemoveIf([&](std::string_view candidate) { return candidate == entry; });
}

void TextList::ShrinkToFit() {
    Resize(Used());
}

TextList::Block* TextList::Copied(std::size_t room) const {
    if (room == 0) {
        return nullptr;
    }
    auto* copy = new (::operator new(sizeof(Block) + room)) Block{.Used = 0, .Room = static_cast<std::uint32_t>(room)};
    if (_block) {
        // Callers ask for 0 or for at least the used bytes, so no entry is cut in two.
        copy->Used = static_cast<std::uint32_t>(std::min<std::size_t>(_block->Used, room));
        std::memcpy(copy + 1, Bytes(), copy->Used);
    }
    return copy;
}

void TextList::Resize(std::size_t room) {
    if (_block ? _block->Room != room : room > 0) {
        ::operator delete(std::exchange(_block, Copied(room)));
    }
}

ValueType DescribeType(TypeKey<TextList>) {
    ValueType type = TypeOf<std::vector<std::string>>();
    type.Contiguous = nullptr;  // Its texts lie packed in one block, and are handed over one by one.
    type.ForEach = [](const void* list, ElementVisitor& visitor) {
        std::string element;
        for (const std::string_view entry : *static_cast<const TextList*>(list)) {
            visitor.Visit({}, &element.assign(entry));
        }
    };
    type.Clear = [](void* list) { *static_cast<TextList*>(list) = {}; };
    type.Add = [](void* list, std::string_view, ElementFiller& filler) {
        // The filler writes into a temporary string, which Add then packs.
        std::string element;
        filler.Fill(&element);
        static_cast<TextList*>(list)->Add(element);
        return true;
    };
    return type;
}

}  // namespace pelmix
