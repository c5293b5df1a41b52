// A message's bubble. Each optional part is loaded only for a message that has it.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Window

Rectangle {
    id: box

    required property ChatWindow chat
    required property MessageBubble bubble
    required property real maxWidth
    property string senderName

    readonly property real padding: isBarePicture ? 0 : hasPicture ? 5 : 11
    readonly property real maxInner: maxWidth - 2 * padding
    readonly property bool hasPicture: bubble.media !== null && !bubble.media.isVoice
    readonly property bool isBarePicture: hasPicture && bubble.text === "" && !quote.active && !forwarded.active && !reactions.active && !senderName
    // A short line leaves room for the time beside it.
    readonly property bool metaBeside: !bubble.media && !reactions.active && bubble.rightToLeft && !bubble.text.includes("\n") && unwrapped.implicitWidth + meta.width + 12 <= maxInner
    readonly property real inner: hasPicture ? media.implicitWidth : Math.min(maxInner, Math.ceil(Math.max(
        unwrapped.implicitWidth + (metaBeside ? meta.width + 12 : 0), meta.width + (reactions.active ? reactions.implicitWidth + 10 : 0),
        media.implicitWidth, quote.implicitWidth, forwarded.implicitWidth, senderName ? name.implicitWidth : 0)))
    readonly property bool metaOwnsLine: !metaBeside && !isBarePicture && !reactions.active && !(bubble.media && bubble.text === "" && !hasPicture)

    objectName: "bubble"
    width: inner + 2 * padding
    height: parts.y + parts.height + (isBarePicture ? 0 : 6) + (metaOwnsLine ? meta.height - 2 : 0)
    radius: 16
    color: isBarePicture ? "transparent" : bubble.own ? "#1f4f8f" : Theme.raised

    // Wrapping `body` changes its own natural width, so the bubble is sized by this copy.
    Label { id: unwrapped; visible: false; text: box.bubble.text; elide: Text.ElideNone; leftPadding: body.leftPadding; rightPadding: leftPadding }
    Column {
        id: parts

        x: box.padding
        y: box.hasPicture ? box.padding : 6
        width: box.inner
        spacing: 3

        Label { id: name; width: parent.width; visible: text !== ""; text: box.senderName; size: Theme.small; bold: true; color: Qt.lighter(Theme.accentOf(text), 1.25) }
        Loader {
            id: forwarded

            width: parent.width
            active: box.bubble.forwarded.text !== undefined
            visible: active
            sourceComponent: Label {
                objectName: "forwarded"
                text: box.bubble.forwarded.text ?? ""
                size: Theme.caption
                color: Theme.turquoise

                TapArea { anchors.fill: parent; onClicked: box.chat.OpenProfile(box.bubble.forwarded.userId) }
            }
        }
        Loader {
            id: quote

            width: parent.width
            active: box.bubble.quote.messageId !== undefined
            visible: active
            sourceComponent: QuoteBox { objectName: "quote"; name: box.bubble.quote.name ?? ""; text: box.bubble.quote.text ?? ""; onClicked: box.chat.pager.JumpToMessage(box.bubble.quote.messageId) }
        }
        Loader { id: media; active: box.bubble.media !== null; visible: active; sourceComponent: box.hasPicture ? picture : voice }
        Label {
            id: body

            objectName: "body"
            width: parent.width
            leftPadding: box.hasPicture ? 6 : 0
            rightPadding: leftPadding
            visible: text !== ""
            text: box.bubble.text
            wrap: true
            horizontalAlignment: box.bubble.rightToLeft ? Text.AlignLeft : Text.AlignRight
        }
        Loader {
            id: reactions

            anchors.left: parent.left
            active: box.bubble.reactions.length > 0
            visible: active
            sourceComponent: ReactionRow { menu: box.chat.menu; bubble: box.bubble }
        }
    }
    BubbleTime { id: meta; anchors { right: parent.right; rightMargin: 9; bottom: parent.bottom; bottomMargin: 5 } bubble: box.bubble; overPicture: box.isBarePicture }

    Component { id: picture; BubblePicture { media: box.bubble.media; longSide: Math.min(250, box.maxInner); minWidth: box.isBarePicture ? 0 : 190 } }
    Component { id: voice; BubbleVoice { media: box.bubble.media; player: box.chat.voiceBar; playing: player.playingId === box.bubble.key; implicitWidth: Math.min(230, box.maxInner) } }
}
