// The trump keys and what players call them.
pragma Singleton
import QtQuick

QtObject {
    readonly property var suits: ["pik", "del", "geshniz", "khesht"]
    readonly property var noTrumps: ["saras", "naras", "assaras", "asnaras"]
    readonly property var names: ({
        del: "دل", khesht: "خشت", pik: "پیک", geshniz: "گشنیز",
        saras: "سرس", naras: "نرس", assaras: "آس سرس", asnaras: "آس نرس"
    })
    // Without trumps the highest or the lowest card wins; the doubled arrow makes the ace the strongest.
    readonly property var icons: ({
        saras: "chevron-up", naras: "chevron-down", assaras: "chevron-double-up", asnaras: "chevron-double-down"
    })
}
