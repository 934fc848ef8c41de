// String8 members that take their texts from the translation table: construction from a
// string id and counted nouns.
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

// Singular and plural string ids of a counted noun.
struct NounIds {
    int one;
    int other;
};

constexpr NounIds kGameNoun = {kStrNounGame, kStrNounGames};
constexpr NounIds kFileNoun = {kStrNounFile, kStrNounFiles};
constexpr NounIds kTreeNoun = {kStrNounGameTree, kStrNounGameTrees};
constexpr NounIds kPlayerNoun = {kStrNounPlayer, kStrNounPlayers};
constexpr NounIds kGenericNoun = {kStrNounItem, kStrNounItems};
constexpr const char* kNoBreakSpace = "\xC2\xA0";

int NounId(NounIds noun, int count) {
    return count == 1 ? noun.one : noun.other;
}

// Appends the count, a space and the noun in the user-interface language.
void AppendCounted(String8& text, int count, NounIds noun) {
    text.AppendCount(count, Translate(noun.one).Text(), Translate(noun.other).Text());
}

}  // namespace

String8::String8(int stringId) : String8(Translate(stringId)) {}

void String8::AppendCount(int count, const char* one, const char* other) {
    AppendInt(count);
    AppendChar(' ').Append(count == 1 ? one : other);
}

String8 String8::Counted(int count, const char* one, const char* other) {
    String8 text;
    text.AppendCount(count, one, other);
    return text;
}

void String8::AppendGameCount(int count) {
    AppendCounted(*this, count, kGameNoun);
}

void String8::AppendFileCount(int count) {
    AppendCounted(*this, count, kFileNoun);
}

void String8::AppendTreeCount(int count) {
    AppendCounted(*this, count, kTreeNoun);
}

void String8::AppendPlayerCount(int count) {
    AppendCounted(*this, count, kPlayerNoun);
}

void String8::AppendCountInLanguage(int count, int language) {
    AppendInt(count);
    Append(kNoBreakSpace).Append(TranslateTo(NounId(kGenericNoun, count), language));
}

void String8::AppendCountPhrase(int count, int language) {
    String8 phrase(TranslateTo(kStrCountPhrase, language));
    phrase.ReplaceCharWithGroupedInt('^', count, language);
    phrase.ReplaceFirst(" ", kNoBreakSpace);
    Append(phrase);
}
