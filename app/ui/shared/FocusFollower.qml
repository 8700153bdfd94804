import QtQuick

// Keeps the control that has the keyboard in view in `flickable`: Tab to a control below (or above) the part
// shown scrolls just far enough to show it, with a margin of 16. Controls outside the flickable are left alone.
Item {
    id: root

    property Flickable flickable
    readonly property Item focused: Window.activeFocusItem

    // Whether `item` lies in the flickable's content.
    function inside(item) {
        for (var i = item; i; i = i.parent) {
            if (i === root.flickable.contentItem)
                return true
        }
        return false
    }

    function reveal(item) {
        const f = root.flickable
        if (!f || !item || !root.inside(item))
            return
        const r = item.mapToItem(f.contentItem, 0, 0, item.width, item.height)
        if (r.y < f.contentY)
            f.contentY = Math.max(0, r.y - 16)
        else if (r.y + r.height > f.contentY + f.height)
            f.contentY = Math.min(Math.max(0, f.contentHeight - f.height), r.y + r.height - f.height + 16)
    }

    onFocusedChanged: root.reveal(root.focused)
}
