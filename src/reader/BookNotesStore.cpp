// The notes of a shown book stored and synced after each change; a refusal reported once.
#include "reader/BookNotesStore.h"

#include <set>
#include <string>

#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/MessageTexts.h"

bool WriteNotesToSettings(const FlowBook& book) {
    // The keys whose notes were refused as too large and told so, until they fit again.
    static std::set<std::string> toldTooLarge;
    String8 key;
    NotesKey(book, key);
    int64_t bytes = 0;
    switch (StoreNotes(book, &bytes)) {
        case NotesStoreResult::kNoPlace:
            return false;
        case NotesStoreResult::kTooLarge:
            if (toldTooLarge.insert(key.Text()).second) {
                const std::string size = std::to_string(bytes);
                const std::string limit = std::to_string(inputlimits::kMaxNotesBytes);
                PostAlertText(kStrNotesTooLarge, FilledMessage(kStrNotesTooLarge, {size.c_str(), limit.c_str()}),
                              kAlertWarning, true);
            }
            return false;
        case NotesStoreResult::kStored:
            break;
    }
    toldTooLarge.erase(key.Text());
    gSystemHooks->SyncSettings();
    return true;
}
