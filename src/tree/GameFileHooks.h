// What the game tree asks of the file store that holds open game files: a file's name and path
// by its index, whether it has unsaved changes, and the moves of a game read on demand. The file
// store installs the hooks when it starts; without them the answers are "no file".
#pragma once

class Node;
class String8;

struct GameFileHooks {
    // out = the file name (path false) or full path (path true) of file index; false when
    // the index names no open file.
    bool (*fileText)(int fileIndex, bool path, String8& out) = nullptr;
    // Whether file index has unsaved changes.
    bool (*isDirty)(int fileIndex) = nullptr;
    // Reads the game at byte offset of open file index. For a game-library database it reads
    // the moves into root (with preview only into its preview buffer) and answers root; for
    // another file it answers the root of a new tree the caller then owns. Null on failure,
    // also for an index that names no open file.
    Node* (*readGame)(int fileIndex, int offset, Node* root, bool preview) = nullptr;
};

// The installed hooks (all null until the file store installs its own).
GameFileHooks& GetGameFileHooks();
