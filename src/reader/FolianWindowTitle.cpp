#include "reader/FolianWindowTitle.h"

#include "book/FlowBook.h"

String8 FolianWindowTitle(const FlowBook* book, LanguageSet shown, const String8& displayName) {
    if (book == nullptr) return displayName;
    LanguageSet languages = shown;
    if (languages.IsEmpty()) languages.Add(kLanguageEnglish);
    const int language = languages.Preferred();
    String8 title = book->title.Get(language);
    if (title.Length() == 0) title = book->title.Get(kLanguageNeutral);
    if (title.Length() == 0) return displayName;
    (void)title.ApplyTypography(language);
    return title;
}
