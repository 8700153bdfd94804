import QtQuick
import Tavro

// Lets its child enter: fading in while moving up from 12 pixels below, over 260 + 50 × index ms (index
// clamped to 0..8), at once under reduced motion. The child should fill this item (anchors.fill: parent).
Item {
    id: root

    property int index: 0
    readonly property int duration: AppMotion.of(UiLayout.staggerDuration(index))
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        opacity: 0
        transform: Translate {
            id: shift
            y: 12
        }
    }

    ParallelAnimation {
        id: enter

        NumberAnimation {
            target: holder
            property: "opacity"
            from: 0
            to: 1
            duration: root.duration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: shift
            property: "y"
            from: 12
            to: 0
            duration: root.duration
            easing.type: Easing.OutCubic
        }
    }

    Component.onCompleted: {
        if (duration === 0) {
            holder.opacity = 1
            shift.y = 0
        } else {
            enter.start()
        }
    }
}
