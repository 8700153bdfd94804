import QtQuick

// A filled circle 7 pixels across.
Rectangle {
    implicitWidth: 7
    implicitHeight: 7
    width: 7
    height: 7
    radius: 3.5
}
