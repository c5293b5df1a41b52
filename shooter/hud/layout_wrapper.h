// What marks a HUD element as one that the layout editor may change, and how far: the key that its saved placement
// goes under, and the ranges of its size factor and opacity. The editor reads it; the element only carries it.
#pragma once

#include <string>

#include "shooter/hud/layout_storage.h"

namespace pelmix::shooter {

struct zv_ModifiableLayoutWrapper {
    // The element's layout key when set; empty leaves the element's own.
    std::string stableId;
    bool allowModifySize = true;
    // The smallest and the largest size factor.
    LayoutVector2 allowedSizeRange{0.5f, 1.7f};
    bool allowModifyOpacity = true;
    // The faintest and the fullest opacity.
    LayoutVector2 allowedOpacity{0.02f, 1};

    const std::string& LayoutKey(const std::string& ownKey) const { return stableId.empty() ? ownKey : stableId; }
    bool operator==(const zv_ModifiableLayoutWrapper&) const = default;
};

}  // namespace pelmix::shooter
