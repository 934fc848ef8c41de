// A scene of views for picture tests: filled and stroked paths, arcs and curves, a named image,
// labels in the system font and a centred text, in a 320x200 window. The same scene goes to the
// PNG goldens and to the window under Xvfb, so a screenshot can be compared with the offscreen
// picture. Probe views log the mouse events they get, with location and modifier bits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ViewWindow.h"
#include "shell/NSUIView.h"

// Writes the scene's image ("checker.png", 16x16) into folder and points the image cache there.
bool PrepareDemoImages(const std::string& folder);
// Builds the scene into window; events the probes get are appended to log, one line each
// ("left down 12,30 20000").
// anchorDown, when given, runs when the anchor view is pressed (it presents a popover).
void BuildDemoScene(ViewWindow& window, std::vector<std::string>* log,
                    std::function<void(NSUIView& anchor)> anchorDown = {});

constexpr int kDemoWidth = 320;
constexpr int kDemoHeight = 200;
// The rectangle of the popover anchor view, in window coordinates.
constexpr ViewRect kDemoAnchor{200, 130, 100, 40};
