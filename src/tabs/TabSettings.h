// The names of the pane types of a tab, as the window settings store them.
#pragma once

class String8;

// The settings name of pane type (0..41): "files", "games", "players", ...; the empty text for
// the unnamed types.
const char* PaneName(int pane);
// The first pane type from 0 to 33 whose name equals name exactly (the empty text gives 0, the
// first unnamed type); -1 when none does.
int PaneOfName(const String8& name);
