pragma Singleton
import QtQml
import Tavro

// Every animation takes its duration through `of`: 0 while the platform asks for reduced motion. Bindings
// that call `of` follow the setting when it changes, because `of` reads it here in QML.
QtObject {
    readonly property bool reduced: MotionSetting.reduced

    function of(ms) {
        return MotionSetting.reduced ? 0 : ms
    }
}
