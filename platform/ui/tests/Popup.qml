import QtQuick
import Pelmix.Ui

Dialog {
    required property Presenter presenter
    title: "پیام"
    onDismissed: presenter.Hide()
}
