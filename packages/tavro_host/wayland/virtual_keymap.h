#pragma once

// The keyboard map of a virtual keyboard, and the keycodes that type keysyms with it.
//
// The map is the US layout of a PC keyboard on evdev keycodes, compiled by libxkbcommon from the system's
// keyboard data. A keysym on the first level of one of its keys is typed with that key. Any other keysym
// (a capital letter, "é", an emoji) is put on a spare keycode, one that the layout leaves empty, alone on
// its only level so that no held modifier changes what it types; the map has then changed and must reach
// the compositor before that key does. Spare keycodes are reused least recently used first, never while
// held down.
//
// The compositor does not work out the modifiers from a virtual keyboard's keys: `keyChanged` follows the
// keys as a keyboard's state would and tells the modifiers to send after each.
//
// Threads: used by one thread at a time.

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace tavro {

class VirtualKeymap {
public:
    // The map, or null when libxkbcommon cannot compile the layout (no keyboard data installed).
    static std::unique_ptr<VirtualKeymap> create();
    ~VirtualKeymap();
    VirtualKeymap(const VirtualKeymap&) = delete;
    VirtualKeymap& operator=(const VirtualKeymap&) = delete;

    // The evdev keycode (the XKB keycode less 8) that types `keysym` with no modifier held; none for no
    // keysym or when every spare keycode is held. May change the map (see `changed`).
    std::optional<uint32_t> keycodeFor(uint32_t keysym);
    // Puts as many of `keysyms` as fit on spare keycodes at once, so that one map serves them all.
    void prepare(const std::vector<uint32_t>& keysyms);
    // The modifier state, as the Wayland keyboard protocol carries it.
    struct Modifiers {
        uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
        bool operator==(const Modifiers&) const = default;
    };
    // Takes a key's press or release in (a spare keycode keeps its keysym while down); the modifiers when
    // they changed.
    std::optional<Modifiers> keyChanged(uint32_t keycode, bool down);
    Modifiers modifiers() const;

    // Whether the map changed since `text` was last called.
    bool changed() const { return m_changed; }
    // The map in XKB's text format, ending in a NUL as the Wayland keymap format wants. Empty when it
    // cannot be compiled.
    QByteArray text();

    // How many keysyms off the layout one map can type.
    size_t spareCount() const { return m_spares.size(); }

private:
    struct Spare {
        uint32_t code = 0; // XKB keycode
        uint32_t keysym = 0;
        uint64_t lastUse = 0;
    };
    VirtualKeymap(xkb_context* context, xkb_keymap* layout);
    // The spare that holds `keysym`, or the one to give it (null when every spare is held).
    Spare* spareFor(uint32_t keysym, bool assign);

    xkb_context* m_context;
    xkb_keymap* m_layout;
    xkb_state* m_state;
    std::vector<std::pair<uint32_t, uint32_t>> m_firstLevel; // (keysym, XKB keycode), sorted
    std::vector<Spare> m_spares;
    std::set<uint32_t> m_held; // XKB keycodes
    uint64_t m_uses = 0;
    bool m_changed = true;
};

} // namespace tavro
