// The dialog that QuickFilePicker opens. With a `suggestion` it asks where to save.
import QtQuick
import QtQuick.Dialogs as Dialogs
import Pelmix.Ui

Dialogs.FileDialog {
    required property QuickFilePicker picker
    property url suggestion
    readonly property bool saving: suggestion.toString() !== ""

    acceptLabel: saving ? "ذخیره" : "انتخاب"
    rejectLabel: "انصراف"
    onAccepted: picker.Finish(selectedFile)
    onRejected: picker.Finish("")
    Component.onCompleted: {
        if (saving) {
            fileMode = Dialogs.FileDialog.SaveFile
            selectedFile = suggestion
        }
        open()
    }
}
