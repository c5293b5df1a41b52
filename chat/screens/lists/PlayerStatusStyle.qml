// How presence and the follow button look. A status is a PelmixPlayerStatus; an unknown one counts as offline.
pragma Singleton
import QtQuick
import Pelmix.Ui

QtObject {
    enum Status { Offline, Online, InRoom, InGame }
    enum FollowState { CanFollow, Following, Disabled }

    readonly property var statuses: [
        { color: Theme.faint, label: "آفلاین" },
        { color: Theme.turquoise, label: "آنلاین" },
        { color: Theme.gold, label: "داخلِ اتاق" },
        { color: "#B98BE0", label: "داخلِ بازی" }
    ]
    readonly property var followLooks: [
        { text: "دنبال کردن", color: Theme.gold, interactable: true, showIcon: true },
        { text: "دنبالشده", color: Theme.muted, interactable: true, showIcon: false },
        { text: "دنبال کردن", color: Theme.faint, interactable: false, showIcon: true }
    ]

    function lightColor(status: int): color { return (statuses[status] ?? statuses[0]).color }
    function label(status: int): string { return (statuses[status] ?? statuses[0]).label }
    function showsGamepad(status: int): bool { return status === PlayerStatusStyle.InGame }
    function canBeFollowed(status: int): bool { return status === PlayerStatusStyle.InRoom || showsGamepad(status) }
    function follow(state: int): var { return followLooks[state] ?? followLooks[0] }
}
