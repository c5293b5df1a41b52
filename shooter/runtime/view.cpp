/*
 * Ties a networked object to its owner and view id, and takes it out of the runtime's registry
 * when it is destroyed.
 */
#include "shooter/runtime/view.h"

#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

bool zv_LiteNetView::IsMine() const {
    // Compared afresh on each call, so a change of owner counts at once.
    return OwnerActorNumber == zv_LiteNetRuntime::Of(GetWorld()).LocalActorNumber();
}

void zv_LiteNetView::Initialize(std::string ownerName, int32_t viewId, int32_t ownerActor,
                                const std::string& templateName) {
    OwnerName = std::move(ownerName);
    ViewID = viewId;
    OwnerActorNumber = ownerActor;
    if (!templateName.empty()) ResourceName = templateName;
}

void zv_LiteNetView::OnDestroy() {
    zv_LiteNetRuntime::Of(GetWorld()).UnregisterView(*this);
}

}  // namespace pelmix::shooter
