// The title of a book window: the book's title in the language it is shown in, set with that
// language's typography, or the document's own name when the book has no title to give.
#pragma once

#include "foundation/Language.h"
#include "foundation/String8.h"

class FlowBook;

// The title in LanguageSet::Preferred of shown (English alone when shown is empty), else the
// title of the neutral language 0, after String8::ApplyTypography for that preferred language;
// displayName when book is null or has neither title.
String8 FolianWindowTitle(const FlowBook* book, LanguageSet shown, const String8& displayName);
