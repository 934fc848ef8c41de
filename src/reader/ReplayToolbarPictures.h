// The pictures of the replay toolbar's buttons, drawn as paths of our own into a button's
// rectangle: "game-info-circle", "tabmenu-play", "tabmenu-pause", "to-start", "to-end",
// "tabmenu-prev", "tabmenu-next", "tabmenu-back-to-main", "zoom-in" and "zoom-out". A disabled
// button draws faded. Main thread.
#pragma once

#include <string>

#include "platform/Canvas.h"

// Draws the picture of name centred in rect; false (nothing drawn) for an unknown name.
bool DrawReplayToolbarPicture(Canvas& canvas, const std::string& name, const ViewRect& rect,
                              bool enabled);
