// The camera's live picture and its shutter.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Sheet {
    id: sheet

    required property VideoChat presenter

    title: "دوربین"
    onDismissed: presenter.Hide()
    footer: Button { objectName: "takePhoto"; width: parent.width; enabled: live.ready; icon: "camera"; text: "عکس بگیر"; onClicked: sheet.presenter.TakePhoto() }

    RoundedImage {
        id: live
        width: parent.width
        height: width
        radius: Theme.radius
        image: sheet.presenter.preview

        EmptyState { anchors.centerIn: parent; width: parent.width; visible: !live.ready; icon: "camera"; text: "تصویری از دوربین نمی‌آید" }
    }
}
