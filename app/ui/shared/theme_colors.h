#pragma once

#include <QRgb>

// The colour roles of the one dark theme, for C++ code that paints or picks colours for the views.
namespace tavro::ThemeColors {

inline constexpr QRgb primary = 0xFF4F46E5;       // filled buttons, selected switch track, indicators
inline constexpr QRgb onPrimary = 0xFFFFFFFF;     // text and icons on primary
inline constexpr QRgb accent = 0xFF818CF8;        // text buttons, selected navigation icons, card icons
inline constexpr QRgb onAccent = 0xFF0F172A;      // text on the accent
inline constexpr QRgb success = 0xFF10B981;       // "OK", granted and done
inline constexpr QRgb warning = 0xFFF59E0B;       // "unavailable" and other warnings
inline constexpr QRgb error = 0xFFEF4444;         // failures, a camera being watched
inline constexpr QRgb background = 0xFF0A0C14;    // page background
inline constexpr QRgb surface = 0xFF11141F;       // cards, navigation rail and bar
inline constexpr QRgb raisedSurface = 0xFF181C2A; // input fields, tooltips, snack bars, floating panels
inline constexpr QRgb text = 0xFFE8EAF2;          // all text by default
inline constexpr QRgb mutedText = 0xFF9AA1B5;     // secondary text, unselected icons, hints
inline constexpr QRgb outline = 0x29FFFFFF; // white at 16 %: outlined buttons, panel borders, separators
inline constexpr QRgb divider = 0x1AFFFFFF; // white at 10 %: dividers, card and input borders
inline constexpr QRgb sky = 0xFF38BDF8;     // drop targets, the logo's second colour

} // namespace tavro::ThemeColors
