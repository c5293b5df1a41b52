// What the room-creation form of a listed game puts into a room's record once its controls hold `values`, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/lobby/create/room_form.h"
#include "client/lobby/create/room_forms.h"
#include "testing/games/room_shape.h"

namespace pelmix {

inline std::string FormShape(const RoomFormList& forms, std::string_view type, const std::vector<int>& values) {
    RoomForm form(*forms.Find(type));
    for (std::size_t control = 0; control < values.size(); ++control) form.SetValue(control, values[control]);
    return RoomShape(form.BuildRoom(0));
}

}  // namespace pelmix
