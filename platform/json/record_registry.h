// The records that a reader may make from a type tag.
#pragma once

#include <functional>
#include <map>

#include "platform/json/record.h"

namespace pelmix {

// Asked for the root, for every untyped member, and for any other tag that is not exactly the expected one.
class TypeResolver {
public:
    virtual ~TypeResolver() = default;

    // Null fails the read. The module is empty when the tag names none. Called from any thread.
    virtual const ValueType* Resolve(std::string_view module, std::string_view name) const = 0;
};

// Filled at start and only read afterwards. Records that only stand in typed members need not be added.
class RecordRegistry final : public TypeResolver {
public:
    template <class... Records>
    void Add() {
        (Add(TypeOf<Records>()), ...);
    }
    // Throws when another type already has that name.
    void Add(const ValueType& type);

    const ValueType* Find(std::string_view name) const;
    std::vector<const ValueType*> All() const;

    // Refuses a module that is neither the type's own nor left out.
    const ValueType* Resolve(std::string_view module, std::string_view name) const override;

private:
    std::map<std::string_view, const ValueType*> _types;
};

}  // namespace pelmix
