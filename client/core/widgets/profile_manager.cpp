/*
 * Ties a seat to the client's seat registry for as long as it is visible. The client is looked up
 * on completion, and from then on each change of visibility registers or unregisters the seat and
 * clears its marks. A change of user clears them too, so one player's marks never pass to the
 * next.
 */
#include "client/core/widgets/profile_manager.h"

#include "client/core/client_code.h"
#include "client/core/seat_registry.h"

namespace pelmix {

ProfileManager::ProfileManager(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &ProfileManager::userIdChanged, this, &ProfileManager::Reset);
}

ProfileManager::~ProfileManager() {
    // The base class hides the item on its way out, which must not reach this part of it any more.
    disconnect(this, &QQuickItem::visibleChanged, this, nullptr);
    if (_client) _client->Seats().Remove(*this);
}

void ProfileManager::componentComplete() {
    QQuickItem::componentComplete();
    _client = ClientCode::Of(this);
    if (!_client) return;
    connect(this, &QQuickItem::visibleChanged, this, &ProfileManager::FollowVisibility);
    FollowVisibility();
}

void ProfileManager::FollowVisibility() {
    // Removing first keeps a seat from being registered twice, as completion and a later signal
    // both come here.
    _client->Seats().Remove(*this);
    if (isVisible()) _client->Seats().Add(*this);
    Reset();
}

void ProfileManager::Reset() {
    _speak = _laqv = false;
    // SetEmoji emits marksChanged, which announces the two flags above as well.
    SetEmoji({});
}

void ProfileManager::SetSpeak(bool on) {
    _speak = on;
    emit marksChanged();
}

void ProfileManager::SetLaqv(bool on) {
    _laqv = on;
    emit marksChanged();
}

void ProfileManager::SetEmoji(const std::string& picture) {
    _emoji = QString::fromStdString(picture);
    emit marksChanged();
}

void ProfileManager::OpenProfile() {
    if (_client && !_userId.isEmpty()) _client->ProfileViewOpen(UserID());
}

}  // namespace pelmix
