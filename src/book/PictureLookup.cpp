// PictureLookup: the places a picture is looked in, judged without reading.
#include "book/PictureLookup.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>

#include "book/FlowBook.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/VisibleText.h"

namespace {

std::mutex gStoreMutex;  // guards gStore
StorePictures gStore;    // set by SetStorePictures; empty functions until then

// What the file at path is, through links; kNotFound when nothing is there.
PictureState StateOfFile(const std::string& path) {
    std::error_code error;
    switch (std::filesystem::status(path, error).type()) {
        case std::filesystem::file_type::regular:
            return PictureState::kShown;
        case std::filesystem::file_type::directory:
            return PictureState::kFolder;
        case std::filesystem::file_type::fifo:
            return PictureState::kFifo;
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return PictureState::kDevice;
        case std::filesystem::file_type::socket:
            return PictureState::kSocket;
        default:
            return PictureState::kNotFound;
    }
}

}  // namespace

bool IsWebPictureName(std::string_view name) {
    return name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0;
}

bool IsStorePictureName(std::string_view name) {
    if (name.size() < 8 || name.substr(0, 2) != "kv" || name[6] != '_') return false;
    return std::all_of(name.begin() + 2, name.begin() + 6,
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string PictureNameWithoutExtension(const std::string& name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

void SetStorePictures(StorePictures store) {
    std::lock_guard<std::mutex> lock(gStoreMutex);
    gStore = std::move(store);
}

PictureState LookUpPicture(const FlowBook* book, const String8& name) {
    const std::string text(name.Text() ? name.Text() : "", size_t(name.Length()));
    // An empty name shows nothing and says so nowhere; a web address is known only once fetched.
    if (text.empty() || IsWebPictureName(text)) return PictureState::kShown;
    // The hint and note icons are drawn when no picture of theirs is at hand.
    if (text == FlowPara::kHintIcon || text == FlowPara::kNoteIcon) return PictureState::kShown;
    if (book != nullptr &&
        std::binary_search(book->packagePictures.begin(), book->packagePictures.end(), text)) {
        return PictureState::kShown;
    }
    StorePictures store;
    {
        std::lock_guard<std::mutex> lock(gStoreMutex);
        store = gStore;
    }
    const bool storePicture = IsStorePictureName(text);
    // Not judged without the store's places.
    if (storePicture && !store.files) return PictureState::kShown;
    // The files in the reader's order; the first that is a regular file shows, else the first
    // that is there says what it is. A name that is no plain file name is never read.
    std::vector<std::string> files;
    if (storePicture) files = store.files(text);
    const String8 resources = gFileHooks != nullptr ? gFileHooks->GetResourceFolder() : String8();
    if (!resources.IsEmpty() && IsSafeFileName(text)) {
        const std::string folder = std::string(resources.Text()) + "/";
        files.push_back(folder + text);
        const std::string bare = PictureNameWithoutExtension(text);
        if (bare != text) files.push_back(folder + bare);
    }
    PictureState state = PictureState::kNotFound;
    for (const std::string& file : files) {
        const PictureState found = StateOfFile(file);
        if (found == PictureState::kShown) return found;
        if (state == PictureState::kNotFound) state = found;
    }
    // One the store would fetch is known only once fetched.
    if (state == PictureState::kNotFound && storePicture && store.fetchable &&
        store.fetchable(text)) {
        return PictureState::kShown;
    }
    return state;
}

void AppendPictureMessage(PictureState state, const String8& name, String8& out) {
    switch (state) {
        case PictureState::kShown:
            return;
        case PictureState::kNotFound:
            out << flowmsg::pictureNotFound;
            break;
        case PictureState::kFolder:
            out << flowmsg::pictureFolder;
            break;
        case PictureState::kFifo:
            out << flowmsg::pictureFifo;
            break;
        case PictureState::kDevice:
            out << flowmsg::pictureDevice;
            break;
        case PictureState::kSocket:
            out << flowmsg::pictureSocket;
            break;
    }
    AppendQuotedText(name, out);
}
