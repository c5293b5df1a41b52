// How Mafia's roles are named and pictured in the waiting room and among the saved games.
#pragma once

#include <string>
#include <string_view>

namespace pelmix {

/// The Mafia client derives from this; by itself it knows a role only by its identifier.
class RoleCatalogue {
public:
    virtual ~RoleCatalogue() = default;
    /// `role` is the name of a value of `Rolls`.
    virtual std::string GetPersianRollName(std::string_view role) const { return std::string(role); }
    virtual std::string GetRollIcon(std::string_view /*role*/) const { return {}; }
    virtual std::string GetRollAbility(std::string_view /*role*/) const { return {}; }
};

}  // namespace pelmix
