// The search box of a list.
import QtQuick
import Pelmix.Ui
import Pelmix.Chat.Lists

TextField {
    required property ListSearchFilter filter

    objectName: "search"
    implicitHeight: Theme.touch
    text: filter.query
    placeholder: "جستجو"
    icon: "magnify"
    clearable: true
    onEdited: text => filter.SetQuery(text)
    onVisibleChanged: focus = false
}
