// What a long press on a private conversation leads to: its menu, the selection of several, and the delete dialog.
#pragma once

#include <QStringList>

#include "client/core/client_screen.h"

namespace pelmix::chat {

class ChatListManager;

// As a screen it is the delete dialog.
class ChatListSelectionController : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the conversation list")
    Q_PROPERTY(QStringList selected MEMBER _selected NOTIFY changed)
    Q_PROPERTY(bool selecting READ IsSelecting NOTIFY changed)
    Q_PROPERTY(QString dialogTitle MEMBER _dialogTitle NOTIFY changed)
    Q_PROPERTY(bool deleteForBoth MEMBER _deleteForBoth NOTIFY changed)

public:
    ChatListSelectionController(ClientCode& app, ChatListManager& list);

    // Selection mode lasts as long as anything is selected.
    bool IsSelecting() const { return !_selected.isEmpty(); }
    Q_INVOKABLE void OnRowLongPressed(const QString& peerId);
    void Toggle(const QString& peerId);
    Q_INVOKABLE void OnSelectAll();
    Q_INVOKABLE void ExitSelection();
    void DropVanishedRows();

    Q_INVOKABLE void OnDeleteSelected();
    Q_INVOKABLE void ToggleCheckbox();
    Q_INVOKABLE void ConfirmDelete();

private:
    void OpenMenu(const QString& peerId);
    void OpenDialog(QStringList peerIds, const QString& singleTitle);

    ChatListManager& _list;
    QStringList _selected;
    QStringList _pendingDelete;
    QString _dialogTitle;
    bool _deleteForBoth = false;
};

}  // namespace pelmix::chat
