// Keeps the composer's `input` focused, and a phone's keyboard open, while other controls of the window are tapped.
import QtQuick

Item {
    id: controller

    enum Reason { UserDeselect, KeyboardCancel, KeyboardDone, KeyboardNext, ProgrammaticDeselect }

    required property Item input
    property string placeholderLogical: "پیام"
    property bool keepSelected: true
    readonly property bool selected: input.activeFocus

    // For when the conversation closes.
    function release() {
        endEdit(ChatInputFocusController.ProgrammaticDeselect)
        input.focus = false
    }

    function endEdit(reason: int) {
        const leaves = reason === ChatInputFocusController.UserDeselect ? isFocusMovingToAnotherTextField()
                                                                        : reason !== ChatInputFocusController.KeyboardNext
        if (leaves)
            keepSelected = false
    }

    function isFocusMovingToAnotherTextField(): bool {
        const focused = Window.activeFocusItem
        return focused !== input && (focused instanceof TextInput || focused instanceof TextEdit)
    }

    function answerLostFocus() {
        if (selected || !visible || !Window.active)
            return
        endEdit(ChatInputFocusController.UserDeselect)
        if (keepSelected)
            input.forceActiveFocus()
    }

    // The focus has not arrived anywhere yet while this one still hears of losing it.
    onSelectedChanged: selected ? keepSelected = true : Qt.callLater(answerLostFocus)

    Connections {
        target: Qt.inputMethod

        function onVisibleChanged() {
            if (!Qt.inputMethod.visible)
                controller.endEdit(ChatInputFocusController.KeyboardCancel)
        }
    }
}
