// The page of FileBrowser: shortcuts, a folder's content and, when saving, the file's name.
import QtQuick
import Pelmix.Ui

Page {
    id: page

    required property FileBrowser presenter

    title: presenter.title
    subtitle: presenter.folderName
    onBack: presenter.Hide()
    actions: IconButton { objectName: "up"; icon: "arrow-up"; onClicked: page.presenter.GoUp() }
    footer: [
        TextField {
            objectName: "fileName"
            width: parent.width
            visible: page.presenter.saving
            text: page.presenter.fileName
            invalid: !page.presenter.nameIsFree
            onEdited: text => page.presenter.fileName = text
            onAccepted: page.presenter.Save()
        },
        Button {
            objectName: "save"
            width: parent.width
            visible: page.presenter.saving
            enabled: page.presenter.nameIsFree
            text: enabled ? "ذخیره در این پوشه" : "نام دیگری بنویسید"
            onClicked: page.presenter.Save()
        }
    ]

    Row {
        id: places
        anchors { top: parent.top; topMargin: 6; horizontalCenter: parent.horizontalCenter }
        spacing: 6

        Chip { text: "خانه"; icon: "home"; onClicked: page.presenter.GoTo(FileBrowser.Home) }
        Chip { text: "عکس‌ها"; icon: "image"; onClicked: page.presenter.GoTo(FileBrowser.Pictures) }
        Chip { text: "آهنگ‌ها"; icon: "music-note"; onClicked: page.presenter.GoTo(FileBrowser.Music) }
        Chip { text: "دانلودها"; icon: "download"; onClicked: page.presenter.GoTo(FileBrowser.Downloads) }
    }
    List {
        id: content
        anchors { top: places.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        // Another folder replaces the whole content: rows that glided or faded in its place stood over it with the
        // names of the last folder.
        add: null
        displaced: null
        spacing: 0
        model: page.presenter.entries
        emptyIcon: "folder-outline"
        emptyText: page.presenter.saving ? "پوشهٔ دیگری اینجا نیست" : "پروندهٔ مناسبی در این پوشه نیست"
        delegate: ActionRow {
            id: row

            required property string path
            required property string name
            required property bool isFolder
            required property url thumbnail

            width: ListView.view.rowWidth
            text: name
            icon: isFolder ? "folder" : "file"
            tint: isFolder ? Theme.gold : Theme.turquoise
            chevron: isFolder
            onClicked: page.presenter.Open(path)

            Image {
                anchors { left: parent.left; leftMargin: -2; verticalCenter: parent.verticalCenter }
                width: 40
                height: 40
                source: row.thumbnail
                sourceSize: Qt.size(80, 80)
                fillMode: Image.PreserveAspectCrop
                autoTransform: true
                asynchronous: true
            }
        }

        // A folder that was entered from far down the last one would otherwise open in its middle.
        Connections {
            target: page.presenter
            function onFolderShown() { Qt.callLater(content.positionViewAtBeginning) }
        }
    }
}
