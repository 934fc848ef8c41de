// Mouse, scroll and key events as the view tree receives them. Modifier bits are the ones the
// views test: caps lock 0x10000, shift 0x20000, control 0x40000, Alt (option) 0x80000, and the
// numeric-pad bit 0x200000, which key events of the arrow keys carry as well.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ViewGeometry.h"

enum ModifierBits : uint32_t {
    kModifierCapsLock = 0x10000,
    kModifierShift = 0x20000,
    kModifierControl = 0x40000,
    kModifierOption = 0x80000,
    kModifierNumericPad = 0x200000,
};

enum class MouseButton { kPrimary, kSecondary, kMiddle };

// The pointer's shape over a view.
enum class ViewCursor { kArrow, kResizeLeftRight, kResizeUpDown };

// A rectangle of a view (in its coordinates) over which the pointer takes a shape.
struct CursorRect {
    ViewRect rect;
    ViewCursor cursor = ViewCursor::kArrow;
};

struct MouseEvent {
    ViewPoint location;        // in the receiving view's coordinates
    ViewPoint windowLocation;  // in the window's (the root view's) coordinates
    uint32_t modifiers = 0;    // ModifierBits
    int clickCount = 1;        // 2 for a double click
    MouseButton button = MouseButton::kPrimary;
    double deltaX = 0;  // scroll events: units to the right
    double deltaY = 0;  // scroll events: units downwards
};

// Key codes of the keys the views handle by code; other keys come as characters.
enum class KeyCode : uint32_t {
    kOther = 0,
    kLeftArrow,
    kRightArrow,
    kUpArrow,
    kDownArrow,
    kReturn,
    kEscape,
    kDelete,
    kTab,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kContextMenu,  // the Menu key or Shift+F10: the context menu of what the view shows first
};

struct KeyEvent {
    KeyCode code = KeyCode::kOther;
    std::string characters;  // UTF-8 the key types, empty for none
    uint32_t modifiers = 0;  // ModifierBits; arrows also carry kModifierNumericPad
};
