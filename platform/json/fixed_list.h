// A list of at most Capacity elements that holds them in itself: a record with such lists is one block whatever they
// hold. It travels as a JSON array, exactly as a std::vector would; a reader refuses an array longer than Capacity.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>

namespace pelmix {

template <class T, std::size_t MaxSize>
class FixedList {
    static_assert(MaxSize > 0 && MaxSize <= UINT8_MAX);

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;
    static constexpr size_type Capacity = MaxSize;

    FixedList() = default;
    FixedList(std::initializer_list<T> elements) : FixedList(elements.begin(), elements.end()) {}
    template <std::input_iterator Iterator, std::sentinel_for<Iterator> Sentinel>
    FixedList(Iterator first, Sentinel last) {
        for (; first != last; ++first) push_back(*first);
    }
    template <std::ranges::input_range Range>
        requires(!std::same_as<std::remove_cvref_t<Range>, FixedList> &&
                 std::convertible_to<std::ranges::range_reference_t<Range>, T>)
    explicit FixedList(Range&& elements) : FixedList(std::ranges::begin(elements), std::ranges::end(elements)) {}

    iterator begin() { return _items.data(); }
    iterator end() { return _items.data() + _size; }
    const_iterator begin() const { return _items.data(); }
    const_iterator end() const { return _items.data() + _size; }
    T* data() { return _items.data(); }
    const T* data() const { return _items.data(); }

    size_type size() const { return _size; }
    static constexpr size_type capacity() { return Capacity; }
    static constexpr size_type max_size() { return Capacity; }
    bool empty() const { return _size == 0; }
    bool full() const { return _size == Capacity; }

    T& operator[](size_type index) {
        assert(index < _size);
        return _items[index];
    }
    const T& operator[](size_type index) const {
        assert(index < _size);
        return _items[index];
    }
    T& at(size_type index) { return index < _size ? _items[index] : throw std::out_of_range("FixedList::at"); }
    const T& at(size_type index) const {
        return index < _size ? _items[index] : throw std::out_of_range("FixedList::at");
    }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[_size - 1]; }
    const T& back() const { return (*this)[_size - 1]; }

    // Adding to a full list is a fault of the caller's, as indexing past the end is.
    template <class... Arguments>
    T& emplace_back(Arguments&&... arguments) {
        if (full()) throw std::length_error("FixedList is full");
        T& added = _items[_size];
        added = T(std::forward<Arguments>(arguments)...);
        ++_size;
        return added;
    }
    void push_back(const T& element) { emplace_back(element); }
    void push_back(T&& element) { emplace_back(std::move(element)); }
    void pop_back() {
        assert(_size > 0);
        _items[--_size] = T();
    }

    // The places past the end hold default values, so that they keep nothing alive.
    void clear() { resize(0); }
    void resize(size_type size) {
        if (size > Capacity) throw std::length_error("FixedList is full");
        for (size_type index = size; index < _size; ++index) _items[index] = T();
        _size = static_cast<uint8_t>(size);
    }
    iterator erase(const_iterator first, const_iterator last) {
        T* const from = begin() + (first - begin());
        const size_type erased = static_cast<size_type>(last - first);
        std::move(from + erased, end(), from);
        resize(_size - erased);
        return from;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }

    friend bool operator==(const FixedList& left, const FixedList& right) { return std::ranges::equal(left, right); }

private:
    std::array<T, Capacity> _items{};
    uint8_t _size = 0;
};

// As std::erase does for the standard containers.
template <class T, std::size_t Capacity, class Value>
std::size_t erase(FixedList<T, Capacity>& list, const Value& value) {
    const auto kept = std::ranges::remove(list, value);
    const std::size_t erased = kept.size();
    list.erase(kept.begin(), kept.end());
    return erased;
}

}  // namespace pelmix
