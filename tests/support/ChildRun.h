// ChildRun: runs one test of this very test program in a process of its own, in a scratch set
// of folders (FOLIANS_CONFIG_DIR, _DATA_DIR, _DOCUMENTS_DIR and _RESOURCE_DIR below base), with
// a mode variable telling the child test what to do. For tests of what survives a process.
#pragma once

#include <string>

// Runs the test program (program names it in the child's argv) with only filter selected and
// modeVar = mode; the child's exit status, -1 when it could not be run or did not exit.
int RunTestInChild(const std::string& base, const char* program, const char* filter,
                   const char* modeVar, const char* mode);
// The same, started without waiting: the child's process id (-1 when it could not start), for
// WaitForTestChild; several children then run at once.
int StartTestInChild(const std::string& base, const char* program, const char* filter,
                     const char* modeVar, const char* mode);
// The exit status of a child StartTestInChild started, -1 when it did not exit.
int WaitForTestChild(int child);
