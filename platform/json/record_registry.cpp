/*
 * Looks up types by full name for a reader that meets a type tag. The map's keys are views into
 * each type's own Name, so an added type must outlive the registry.
 */
#include "platform/json/record_registry.h"

#include "platform/log/log_helper.h"

namespace pelmix {

void RecordRegistry::Add(const ValueType& type) {
    // Adding the same type twice is harmless: emplace then hands back the entry already there.
    if (_types.emplace(type.Name, &type).first->second != &type) throw Error("Two records are named " + type.Name);
}

const ValueType* RecordRegistry::Find(std::string_view name) const {
    const auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

std::vector<const ValueType*> RecordRegistry::All() const {
    std::vector<const ValueType*> all;
    for (const auto& [name, type] : _types) all.push_back(type);
    return all;
}

const ValueType* RecordRegistry::Resolve(std::string_view module, std::string_view name) const {
    const ValueType* type = Find(name);
    if (!type) return nullptr;
    // Skips the name, comma and space: "Deck.Card, Assembly-Tindral" leaves "Assembly-Tindral".
    const std::string_view ownModule = std::string_view(type->Tag).substr(type->Name.size() + 2);
    return module.empty() || module.starts_with(ownModule) ? type : nullptr;
}

}  // namespace pelmix
