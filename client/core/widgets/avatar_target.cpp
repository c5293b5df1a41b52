/*
 * Asks the avatar cache for the picture of its user, once on completion and again whenever the id
 * changes; an empty id asks for the default. Outside a client it asks for nothing.
 */
#include "client/core/widgets/avatar_target.h"

#include "client/core/client_code.h"
#include "platform/ui/visibility_checker.h"

namespace pelmix {

AvatarTarget::~AvatarTarget() {
    // The cache was handed this item by reference, so its pending request must not outlive it.
    if (_avatars) _avatars->RemovePending(*this);
}

void AvatarTarget::componentComplete() {
    QQuickItem::componentComplete();
    const ClientCode* client = ClientCode::Of(this);
    if (!client) return;
    _avatars = &client->Avatars();
    connect(this, &AvatarTarget::userIdChanged, this, &AvatarTarget::Request);
    Request();
}

void AvatarTarget::Request() {
    if (_userId.isEmpty()) {
        _avatars->ResetToDefault(*this);
    } else {
        _avatars->SetProfileImage(*this, _userId.toStdString());
    }
}

void AvatarTarget::ShowPicture(const QImage& picture) {
    _image = picture;
    emit imageChanged();
}

bool AvatarTarget::IsTargetVisible() const {
    return VisibilityChecker::IsVisible(this);
}

}  // namespace pelmix
