// Gives every label below it another font each time it is shown. Without a font it is a plain item.
import QtQuick
import Pelmix.Ui

Item {
    id: root

    // A font family.
    property string newFount

    function refont(item: Item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child instanceof Label)
                child.font.family = newFount
            refont(child)
        }
    }

    function apply() {
        if (visible && newFount !== "")
            refont(root)
    }

    onVisibleChanged: apply()
    Component.onCompleted: apply()
}
