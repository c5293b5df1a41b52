// A button that calls methods of `target` by name, which lets ButtonMethodFinder list them.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Button {
    required property QtObject target
    required property list<string> methods
    property var methodArguments: []

    objectName: methods[0]
    compact: true
    kind: Button.Secondary
    onClicked: {
        for (const method of methods)
            target[method](...methodArguments)
    }
}
