// OutsideFile: the one way the program opens a file that comes from outside (a path on the
// command line, an include of a book, a picture, a cached download, a settings or window file).
//
// A path may name anything: a FIFO nobody writes to, a device that never ends, a socket, a
// folder. The file is opened without waiting (O_NONBLOCK, so opening a FIFO returns at once)
// and judged with fstat on the descriptor it opened, so what is judged is what is read: only a
// regular file is read; anything else is refused with the reason, before a byte is read. A
// regular file above the caller's limit is refused the same way, before anything is allocated.
//
// The one exception is the command line's standard input ("-" or "/dev/stdin"), which the
// command line reads as a stream (ReadStandardInput) within the same byte limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/InputLimits.h"

class String8;

// Why a file from outside was not opened.
enum class OutsideRefusal {
    kNone,
    kCannotOpen,  // the system refused the open; errorNumber says why
    kFolder,      // a folder
    kNotAFile,    // a FIFO, a device or a socket
    kTooLarge,    // a regular file above the limit
};

struct OutsideOpen {
    OutsideRefusal refusal = OutsideRefusal::kNone;
    int errorNumber = 0;   // kCannotOpen: the errno of the open
    int64_t size = 0;      // the regular file's size in bytes, when opened
    int64_t limit = 0;     // kTooLarge: the limit that was met
};

// Opens path for reading (O_CLOEXEC, blocking reads). -1 (why filled) unless path names a
// regular file of at most maxBytes; never waits for a writer or a device.
[[nodiscard]] int OpenOutsideFile(const char* path, int64_t maxBytes, OutsideOpen& why);
// The same as a C stream ("rb"); null when refused.
[[nodiscard]] FILE* OpenOutsideStream(const char* path, int64_t maxBytes, OutsideOpen& why);
// The whole regular file at path into bytes (at most maxBytes: a file that grew past it while
// read fails as kTooLarge). False (why filled; kNone with errorNumber for a read error) when
// refused or not read whole.
[[nodiscard]] bool ReadOutsideFile(const char* path, int64_t maxBytes, std::string& bytes,
                                   OutsideOpen& why);

// The command line's name for its standard input: "-" or "/dev/stdin".
bool IsStandardInputName(const char* path);
// Standard input, whatever it is (a pipe, a terminal, a file), read to its end into bytes;
// false when it held more than maxBytes (kTooLarge) or a read failed (errorNumber).
[[nodiscard]] bool ReadStandardInput(int64_t maxBytes, std::string& bytes, OutsideOpen& why);

// Appends why the file was refused ("a pipe, a device or a socket, not a file", the system's
// reason, the limit); nothing for kNone without an error.
void AppendOutsideRefusalText(const OutsideOpen& why, String8& out);
