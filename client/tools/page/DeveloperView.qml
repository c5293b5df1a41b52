// The developer's page: searchable groups of samples over the last line that one of them reported.
import QtQuick
import Pelmix.Ui
import Pelmix.Tools

Page {
    id: page

    required property DeveloperPage presenter

    title: "ابزارهای توسعه"
    onBack: presenter.Back()
    footer: Card {
        width: parent.width
        height: output.height + 20
        color: Theme.sunken

        Label { id: output; objectName: "output"; anchors.centerIn: parent; width: parent.width - 24; text: page.presenter.output || "خروجی ابزارها اینجا می‌آید"; wrap: true; maximumLineCount: 4; size: Theme.small; color: Theme.turquoise }
    }

    TextField {
        id: search
        objectName: "search"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: Theme.margin; topMargin: 12 }
        icon: "magnify"
        placeholder: "جستجوی ابزار"
        text: page.presenter.search.text
        onEdited: typed => page.presenter.search.text = typed
    }
    ScrollColumn {
        anchors { top: search.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }

        ButtonMethodFinder {
            width: parent.width
            height: groups.height
            dataFolder: page.presenter.dataFolder

            Column {
                id: groups
                width: parent.width
                spacing: 12
                Component.onCompleted: page.presenter.search.content = groups

                TextSamples { presenter: page.presenter }
                PictureSamples { presenter: page.presenter }
                SceneSamples { presenter: page.presenter }
                InputSamples { presenter: page.presenter }
                ProbeSamples { presenter: page.presenter }
            }
        }
    }
}
