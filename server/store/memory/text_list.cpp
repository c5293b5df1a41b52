#include "server/store/memory/text_list.h"

#include <algorithm>

namespace pelmix {

TextList::TextList(std::initializer_list<std::string_view> entries) {
    for (const std::string_view entry : entries) {
        Add(entry);
    }
}

std::size_t TextList::size() const {
    return static_cast<std::size_t>(std::ranges::count(_packed, '\0'));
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
    const auto start = std::ssize(_packed);
    _packed += entry;
    _packed.erase(std::remove(_packed.begin() + start, _packed.end(), '\0'), _packed.end());
    _packed += '\0';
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
    _packed.erase(static_cast<std::size_t>((*found).data() - _packed.data()), entry.size() + 1);
    return true;
}

void TextList::RemoveAll(std::string_view entry) {
    RemoveIf([&](std::string_view candidate) { return candidate == entry; });
}

ValueType DescribeType(TypeKey<TextList>) {
    ValueType type = TypeOf<std::vector<std::string>>();
    type.ForEach = [](const void* list, ElementVisitor& visitor) {
        std::string element;
        for (const std::string_view entry : *static_cast<const TextList*>(list)) {
            visitor.Visit({}, &element.assign(entry));
        }
    };
    type.Clear = [](void* list) { *static_cast<TextList*>(list) = {}; };
    type.Add = [](void* list, std::string_view, ElementFiller& filler) {
        std::string element;
        filler.Fill(&element);
        static_cast<TextList*>(list)->Add(element);
        return true;
    };
    return type;
}

}  // namespace pelmix
