// What the game tree asks of the file store that holds open game files: a file's name and path
// by its index, and whether it has unsaved changes. The file store installs the hooks when it
// starts; without them the answers are "no file".
#pragma once

class String8;

struct GameFileHooks {
    // out = the file name (path false) or full path (path true) of file index; false when
    // the index names no open file.
    bool (*fileText)(int fileIndex, bool path, String8& out) = nullptr;
    // Whether file index has unsaved changes.
    bool (*isDirty)(int fileIndex) = nullptr;
};

// The installed hooks (all null until the file store installs its own).
GameFileHooks& GetGameFileHooks();
