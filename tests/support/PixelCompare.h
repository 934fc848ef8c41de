// Comparing two pictures pixel by pixel with a tolerance, for PNG goldens and screenshots: a
// pixel differs when any channel differs by more than channelTolerance; the pictures match when
// they have one size and at most maxDifferingShare of the pixels differ.
#pragma once

#include <string>

#include "platform/ImageSurface.h"

struct PixelComparison {
    bool sameSize = false;
    long differing = 0;     // pixels beyond the channel tolerance
    long total = 0;         // pixels compared
    int largestDelta = 0;   // the largest channel difference seen
    bool Matches(double maxDifferingShare) const {
        return sameSize && differing <= maxDifferingShare * static_cast<double>(total);
    }
    std::string Describe() const;
};

// Compares a with b, all of each.
PixelComparison ComparePixels(ImageSurface& a, ImageSurface& b, int channelTolerance);
// Writes a picture with the differing pixels in red over a grey copy of a, for a person to look at.
bool WriteDifference(ImageSurface& a, ImageSurface& b, int channelTolerance, const std::string& path);
