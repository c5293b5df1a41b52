/*
 * Message is filled before the raise, so listeners can read the notice under construction.
 */
#include "shooter/core/event_hub.h"

namespace pelmix::shooter {

ZORVLocalNotification::ZORVLocalNotification(World& world, std::string message) : Message(std::move(message)) {
    world.Service<zv_EventHandler>().onLocalNotification.Raise(*this);
}

}  // namespace pelmix::shooter
