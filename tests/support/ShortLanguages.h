// Short names of the language numbers, for the tests' tables of texts per language.
#pragma once

#include "foundation/Language.h"

constexpr int kCn = kLanguageChinese, kDe = kLanguageGerman, kEn = kLanguageEnglish,
              kEs = kLanguageSpanish, kFr = kLanguageFrench, kJa = kLanguageJapanese,
              kKo = kLanguageKorean, kTw = kLanguageTraditionalChinese;

// English alone: the language of most test books.
inline LanguageSet English() {
    return LanguageSet(LanguageSet::Bit(kLanguageEnglish));
}
