// Decides which type tags a peer may send: only those of registered records, in the app's own module.
#pragma once

#include <mutex>
#include <set>

#include "platform/json/record_registry.h"

namespace pelmix {

// Any thread may use it.
class GameTypeBinder final : public TypeResolver {
public:
    // Peers choose the tags, so only this many different refusals are remembered and reported.
    static constexpr size_t MaxReported = 256;

    // The registry must outlive the binder.
    explicit GameTypeBinder(const RecordRegistry& registry) : _registry(registry) {}

    // A refused tag fails the read, and is reported the first time.
    const ValueType* Resolve(std::string_view module, std::string_view name) const override;

private:
    const RecordRegistry& _registry;
    mutable std::mutex _mutex;
    mutable std::set<std::string> _reported;
};

}  // namespace pelmix
