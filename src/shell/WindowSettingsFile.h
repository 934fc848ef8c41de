// The window settings file of the Linux front ends: the frames, their tabs, panes, files and
// shown nodes as one XML document ("windows.xml") beside the settings file in the settings
// folder. Writing replaces the file atomically (a crash leaves the previous one); a file that
// cannot be read (not a window settings document, too large, not readable) is moved aside under
// a free "<path>.broken-<seconds>" name, never overwritten, and nothing of it is read.
#pragma once

#include <string>

class FrameList;

namespace windowsettings {

constexpr const char* kFileName = "windows.xml";
// Bytes of a window settings file; a larger one is kept aside unread.
constexpr size_t kMaxBytes = size_t{16} << 20;

// The file in the settings folder of the environment (FOLIANS_CONFIG_DIR and the XDG rules).
std::string DefaultPath();
// Writes the settings of frames to path (creating its folder). False, the old file as it was
// and problem (when given) saying why, when it cannot be written.
bool Write(FrameList& frames, const std::string& path, std::string* problem = nullptr);
// Reads path into frames (new frames with their tabs). A missing or blank file reads nothing
// (true); a
// file that cannot be read is kept aside (false, problem saying where).
bool Read(FrameList& frames, const std::string& path, std::string* problem = nullptr);

}  // namespace windowsettings
