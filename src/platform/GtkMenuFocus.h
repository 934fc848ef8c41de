// Keyboard focus for the menus of a window's menu bar. GTK 4.8 puts the focus on a menu's first
// item when the menu opens; when that item is disabled, the focus stays in the window below
// (a long submenu's gives it to its scrolled window, which keeps it),
// and the keys go to the window below (a menu opened from F10 could not be left with the
// arrows, and Down moved the focus along the toolbar). Each menu's keys are watched before its
// items see them: while an open menu lacks the focus, an arrow gives it to the item the menu
// shows as chosen and GTK moves on from there; with none shown, Down gives it to the menu's
// first enabled item and Up to the last. Home and End go to the first and the last. Main
// thread only.
#pragma once

// Watches the keys of every menu the program shows from now on; once is enough.
void WatchMenuFocus();
