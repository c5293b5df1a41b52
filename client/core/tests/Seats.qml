// Two seats of one user and one of another.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

SetSettingOnPlay {
    required property Presenter presenter

    newFount: "Noto Sans"

    Row {
        anchors.centerIn: parent
        spacing: 30

        SeatAvatar { objectName: "first"; userId: "2"; name: "نیما" }
        SeatAvatar { objectName: "second"; userId: "2"; name: "نیما" }
        SeatAvatar { objectName: "other"; userId: "3"; name: "مهسا" }
    }
}
