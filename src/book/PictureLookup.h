// PictureLookup: whether a picture a book names can be shown, told at once from the places the
// program looks in (the book's package, the image cache, the bundled resources; the hint and
// note icons are drawn), so that one that cannot is named in the book's messages. Nothing is
// read or waited on: each file is only judged by its type, through links, as the reader would
// judge it on opening it. A web address, or a store picture the store would fetch, is not
// told missing here: only the fetch can tell.
//
// The store's places live above the book: the program hands them in (SetStorePictures).
// Without them only the package and the resource folder are looked in, and store pictures are
// not judged. Any thread may look up once they are set.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/String8.h"

class FlowBook;

enum class PictureState {
    kShown,     // at hand, or may still come from the network
    kNotFound,  // in none of the places
    kFolder,    // the first file found is a folder
    kFifo,      // ... a FIFO
    kDevice,    // ... a device
    kSocket,    // ... a socket
};

// The store's part of the lookup of a store picture name ("kv" and four digits).
struct StorePictures {
    // The files the name is looked for in before the resource folder (its cache file; a
    // cover's thumbnail), empty when none.
    std::function<std::vector<std::string>(const std::string& name)> files;
    // Whether the store would fetch the name it has no file of.
    std::function<bool(const std::string& name)> fetchable;
};

// Whether the name is a web address (http or https).
bool IsWebPictureName(std::string_view name);
// Whether the name is one of the store's pictures: at least 8 characters, "kv", four decimal
// digits, then "_".
bool IsStorePictureName(std::string_view name);
// The name without the extension of its last path component.
std::string PictureNameWithoutExtension(const std::string& name);

// Sets the store's part for the rest of the process; set once, before books are shown.
void SetStorePictures(StorePictures store);

// How the picture of name stands for book (whose package pictures count; null: none).
PictureState LookUpPicture(const FlowBook* book, const String8& name);

// Appends the message naming a picture that cannot be shown; nothing for kShown.
void AppendPictureMessage(PictureState state, const String8& name, String8& out);
