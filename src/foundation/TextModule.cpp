// Text module, interim form: answers the missing-text marker for every id but 0.
#include "foundation/TextModule.h"

#include <map>

namespace {

constexpr int kEnglish = 9;

int currentLanguage = kEnglish;           // language of the last start; English before any
std::map<int, String8>* texts = nullptr;  // markers handed out so far; null while stopped

const String8& EmptyText() {
    static const String8 empty;
    return empty;
}

}  // namespace

bool InitTextModule(int language, const String8& languageFilePath, const String8& gameInfoFilePath,
                    const String8& onomasticonFilePath) {
    currentLanguage = language;
    if (texts == nullptr) texts = new std::map<int, String8>;
    return true;
}

void FiniTextModule() {
    delete texts;
    texts = nullptr;
}

int CurrentLanguage() {
    return currentLanguage;
}

const String8& Translate(int stringId) {
    if (stringId == 0) return EmptyText();
    if (texts == nullptr) texts = new std::map<int, String8>;
    String8& text = (*texts)[stringId];
    if (text.IsEmpty()) {
        text = "TODO: ";
        text.AppendInt(stringId);
    }
    return text;
}
