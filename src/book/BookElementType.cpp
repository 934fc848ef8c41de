// Element tags and the per-type writing rules.
#include "book/BookElementType.h"

#include "foundation/NameIndex.h"
#include "foundation/String8.h"

namespace {

constexpr const char* kTags[bookelem::last + 1] = {
    nullptr, "book", "chapter", "go",  "p",   "h1",  "h2",  "h3",      "h4", "h5", "s1",
    "s2",    "fig",  "dia",     "var", "prb", "img", "buy", "include", "a",  "c",
};

}  // namespace

int ElementTypeOfName(const String8& tag) {
    static const NameIndex index(kTags, 1, bookelem::last);
    return index.Find(tag.Text(), bookelem::none);
}

const String8& ElementNameOfType(int type) {
    // Built once on first use (thread-safe static initialisation).
    static const String8* const table = [] {
        static String8 tags[bookelem::last + 2];
        for (int i = 1; i <= bookelem::last; ++i) tags[i] = kTags[i];
        return tags;
    }();
    return type >= 1 && type <= bookelem::last ? table[type] : table[bookelem::last + 1];
}

int ExtraBlankLinesBefore(int type) {
    if (type == bookelem::chapter) return 2;
    if ((type >= bookelem::h1 && type <= bookelem::h5) || type == bookelem::include) return 1;
    return 0;
}
