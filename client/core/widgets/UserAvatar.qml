// The picture of a user or clan. It is downloaded while it is on screen; until then the name's initial stands in.
import QtQuick
import Pelmix.Ui
import Pelmix.Client

Avatar {
    property alias userId: target.userId

    image: target.image

    AvatarTarget { id: target; anchors.fill: parent }
}
