/*
 * Looks a tag up in the registry and, on a miss, logs the refusal under a lock and returns null.
 */
#include "protocol/game_type_binder.h"

#include "platform/log/log.h"
#include "platform/text/unicode.h"

namespace pelmix {
namespace {

constexpr size_t LongestReportedText = 200;

}  // namespace

const ValueType* GameTypeBinder::Resolve(std::string_view module, std::string_view name) const {
    if (const ValueType* type = _registry.Resolve(module, name)) return type;

    // Cut before they are stored, which bounds the set's memory; tags alike up to the cut count as
    // one.
    const std::string shownModule = Utf8Prefix(module, LongestReportedText);
    const std::string shownName = Utf8Prefix(name, LongestReportedText);
    std::lock_guard lock(_mutex);
    // Once the set is full, the size test skips both the insert and the log line.
    if (_reported.size() < MaxReported && _reported.insert(shownModule + "|" + shownName).second) {
        Log::Warning("[GameTypeBinder] نوعِ غیرمجاز در payload: {}  (asm={})", shownName, shownModule);
    }
    return nullptr;
}

}  // namespace pelmix
