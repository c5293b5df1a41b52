/*
 * Turns a long press into a menu, a selection or a delete dialog for private conversations.
 * Outside selection mode the press opens the menu; once something is selected, it toggles the row
 * instead. Both the menu and the selection lead to OpenDialog, which stores its own list of ids,
 * and ConfirmDelete works through that list, so a later change of the selection does not alter
 * what is deleted.
 */
#include "chat/screens/lists/conversations/chat_list_selection_controller.h"

#include "chat/screens/lists/conversations/chat_list_manager.h"
#include "client/core/client_code.h"

namespace pelmix::chat {
namespace {

QString CountOf(const QStringList& peerIds) {
    return ToPersianDigits(QString::number(peerIds.size()));
}

}  // namespace

ChatListSelectionController::ChatListSelectionController(ClientCode& app, ChatListManager& list)
    : ClientScreen(app, "deleteChats", ViewUrl("Pelmix.Chat.Lists", "DeleteDialog")), _list(list) {
    app.AddOverlay(*this);
}

void ChatListSelectionController::OnRowLongPressed(const QString& peerId) {
    IsSelecting() ? Toggle(peerId) : OpenMenu(peerId);
}

void ChatListSelectionController::OpenMenu(const QString& peerId) {
    const ConversationRow* row = _list.Find(ToStd(peerId), false);
    if (!row) return;
    // The menu entries run later, when the row may have moved or gone, so they keep copies of the
    // id and the title instead of the pointer.
    const QString title = ToQt(row->DisplayTitle);
    const MenuClass pin{row->Pinned ? "برداشتنِ سنجاق" : "سنجاق کردن", [=, this] { _list.TogglePin(ToStd(peerId)); },
                        row->Pinned ? "pin-off" : "pin"};
    const MenuClass remove{"حذف", [=, this] { OpenDialog({peerId}, title); }, "delete", true};
    const MenuClass select{"انتخاب", [=, this] { Toggle(peerId); }, "checkbox-marked-circle-outline"};
    _client.MenuMaker({pin, remove, select}, row->DisplayTitle);
}

void ChatListSelectionController::Toggle(const QString& peerId) {
    // Deselecting works even for a row that has vanished; selecting needs an existing private row.
    if (!_selected.removeOne(peerId) && _list.Find(ToStd(peerId), false)) _selected.append(peerId);
    emit changed();
}

void ChatListSelectionController::OnSelectAll() {
    for (const ConversationRow& row : _list.VisiblePrivateRows()) _selected.append(ToQt(row.PeerId));
    // With b selected and rows a and b visible, the list goes from b, a, b to b, a: earlier
    // choices keep their place.
    _selected.removeDuplicates();
    emit changed();
}

void ChatListSelectionController::ExitSelection() {
    _selected.clear();
    emit changed();
}

void ChatListSelectionController::DropVanishedRows() {
    if (_selected.removeIf([this](const QString& peerId) { return !_list.Find(ToStd(peerId), false); })) emit changed();
}

void ChatListSelectionController::OnDeleteSelected() {
    if (IsSelecting()) OpenDialog(_selected, {});
}

void ChatListSelectionController::OpenDialog(QStringList peerIds, const QString& singleTitle) {
    _pendingDelete = std::move(peerIds);
    // Each dialog starts with the one-sided choice, whatever was ticked last time.
    _deleteForBoth = false;
    if (_pendingDelete.size() > 1) {
        _dialogTitle = "حذفِ " + CountOf(_pendingDelete) + " گفتگو";
    } else {
        _dialogTitle = singleTitle.isEmpty() ? QString("حذفِ گفتگو") : "حذفِ گفتگو با " + singleTitle;
    }
    emit changed();
    Show();
}

void ChatListSelectionController::ToggleCheckbox() {
    _deleteForBoth = !_deleteForBoth;
    emit changed();
}

void ChatListSelectionController::ConfirmDelete() {
    Hide();
    const QStringList peerIds = std::exchange(_pendingDelete, {});
    for (const QString& peerId : peerIds) {
        const std::string id = ToStd(peerId);
        // The first failure ends the run: later ids stay untouched, the selection is not cleared
        // here and no notice appears.
        if (!(_deleteForBoth ? _list.DeleteConversationForBoth(id) : _list.HideConversationOneSided(id))) return;
    }
    ExitSelection();
    _list.Notify(peerIds.size() > 1 ? ToStd(CountOf(peerIds)) + " گفتگو حذف شد" : "گفتگو حذف شد");
}

}  // namespace pelmix::chat
