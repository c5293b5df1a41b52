// A text box that grows with its text, up to some lines. Enter is `accepted`; Shift and Enter begin a new line.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    id: box

    property alias text: edit.text
    readonly property alias edit: edit
    property string placeholder
    property int maxLines: 4
    // For a button that lies over the far end.
    property real endPadding: 14

    signal accepted

    function clear() {
        edit.clear()
    }

    objectName: "field"
    height: Math.max(48, edit.contentHeight * Math.min(1, maxLines / edit.lineCount) + 20)
    radius: 24
    color: Theme.sunken
    border.color: edit.activeFocus ? Theme.alpha(Theme.gold, 0.6) : Theme.line

    Behavior on height { NumberAnimation { duration: Theme.quick; easing.type: Easing.OutCubic } }

    MouseArea { anchors.fill: parent; cursorShape: Qt.IBeamCursor; onPressed: edit.forceActiveFocus() }
    Flickable {
        id: lines

        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: box.endPadding; verticalCenter: parent.verticalCenter }
        height: Math.min(contentHeight, box.height - 16)
        contentHeight: edit.contentHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onHeightChanged: edit.showCursor()

        TextEdit {
            id: edit

            function showCursor() {
                lines.contentY = Math.max(0, Math.min(cursorRectangle.y, Math.max(lines.contentY, cursorRectangle.y + cursorRectangle.height - lines.height), contentHeight - lines.height))
            }

            function takeEnter(event) {
                event.accepted = !(event.modifiers & Qt.ShiftModifier)
                if (event.accepted)
                    box.accepted()
            }

            width: lines.width
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignLeft
            color: Theme.text
            selectionColor: Theme.gold
            selectedTextColor: Theme.inkOnGold
            selectByMouse: true
            font.pixelSize: Theme.body
            onCursorRectangleChanged: showCursor()
            Keys.onReturnPressed: event => takeEnter(event)
            Keys.onEnterPressed: event => takeEnter(event)
        }
    }
    Label { anchors { left: lines.left; verticalCenter: parent.verticalCenter } visible: edit.text === "" && edit.preeditText === ""; text: box.placeholder; color: Theme.faint }
}
