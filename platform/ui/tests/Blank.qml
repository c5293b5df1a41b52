// An empty page.
import QtQuick

Item {}
