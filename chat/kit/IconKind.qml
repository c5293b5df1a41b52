// The icons that the chat and music screens share. `nameOf` gives the name that Icon, IconButton and Button take.
pragma Singleton
import QtQuick

QtObject {
    enum Kind {
        Play, Pause, Send, Attach, Mic, Check, DoubleCheck, Back,
        Menu, Close, Download, Ring, Pin, Lock, LockOpen, Prev,
        Next, StopSquare, Repeat, Speaker, SpeakerMute, Gamepad, Follow, Search,
        NavGames, NavChat, NavGroups, NavRequests, NavHistory, NavSettings, NavContacts, NavClans
    }

    readonly property var names: [
        "play", "pause", "send", "paperclip", "microphone", "check", "check-all", "arrow-right",
        "menu", "close", "download", "checkbox-blank-circle-outline", "pin", "lock", "lock-open", "skip-previous",
        "skip-next", "stop", "repeat", "volume-high", "volume-off", "gamepad-variant", "account-location", "magnify",
        "gamepad-variant", "message-text", "forum", "account-plus", "history", "settings", "account-multiple", "shield"
    ]

    function nameOf(kind: int): string {
        return names[kind]
    }
}
