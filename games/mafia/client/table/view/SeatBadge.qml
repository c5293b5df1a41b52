// One of the small round marks beside a seat.
import QtQuick
import Pelmix.Ui
import Pelmix.Mafia

Rectangle {
    id: badge

    required property string modelData
    readonly property var looks: ({
        voted: ["hand", Theme.goldDeep], myVote: ["check", Theme.goldDeep], queryVote: ["magnify", Theme.goldDeep],
        coffin: ["coffin", Theme.ground], rope: ["rope", "#8a5a2e"], toDefence: ["rope", Theme.danger],
        onTrial: ["gavel", "#8a5a2e"], asksChallenge: ["hand", Theme.info], challenging: ["sword", Theme.info],
        gun: ["pistol", Theme.danger], armed: ["pistol", Theme.faint], bomb: ["bomb", Theme.danger],
        grenade: ["bomb", "#e8933f"], guarded: ["shield", "#3fae7a"], poisoned: ["flask", "#8b74ea"],
        exposed: ["eye", Theme.danger], lawyer: ["scale-balance", "#2aa9b8"], silenced: ["volume-off", Theme.faint],
        sedated: ["pill", Theme.faint], spellbound: ["lips", "#cf67c0"], prison: ["grid", Theme.faint],
        escorted: ["link-variant", Theme.faint], hostage: ["lock", Theme.danger], disconnected: ["wifi-off", Theme.faint],
        exited: ["exit-to-app", Theme.faint], call: ["phone-in-talk", "#3fae7a"], leader: ["crown", Theme.goldDeep],
        mafia: ["incognito", "#b3263c"], wolf: ["paw", "#8b74ea"], teammate: ["account-multiple", "#2aa9b8"]
    })

    objectName: modelData
    width: 21
    height: width
    radius: width / 2
    color: looks[modelData][1]
    border.color: "#b0ffffff"

    MarkIcon { anchors.centerIn: parent; name: badge.looks[badge.modelData][0]; size: Math.round(badge.width * 0.66) }
}
