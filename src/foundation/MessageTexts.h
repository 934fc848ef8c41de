// MessageTexts: string ids of the messages about files the program cannot read as they are
// (limits met, damaged data) and of the command-line program, with the English text the
// program carries for each, so that a message is whole even without a translation file.
// The same English texts are in resources/language.tmx.
#pragma once

class String8;

namespace msg {
// Reading files and settings.
constexpr int kFileTooLarge = 6740;       // the limit in bytes at '^'
constexpr int kDamagedCompressed = 6741;  // the byte offset at '^'
constexpr int kInflatesTooMuch = 6742;    // the ratio at '^'
constexpr int kReadError = 6743;          // the byte offset at '^'
constexpr int kGamesBeforeDamage = 6744;
constexpr int kSettingsTooDeep = 6745;    // the depth limit at '^'
constexpr int kSettingsBadNumber = 6746;  // the key at '^'
// The command-line program.
constexpr int kUsage = 6750;          // the --help text
constexpr int kNoSuchFile = 6751;     // path, then the system's reason
constexpr int kNotPermitted = 6752;   // path, then the system's reason
constexpr int kIsFolder = 6753;       // path
constexpr int kEmptyFile = 6754;      // path
constexpr int kOnlyNuls = 6755;       // path
constexpr int kNoGame = 6756;         // path
constexpr int kExtraArgument = 6757;  // the argument
constexpr int kUnknownOption = 6758;  // the option
constexpr int kCannotOpen = 6759;     // path, then the system's reason
constexpr int kCoreNotStarted = 6760;
constexpr int kNotAMove = 6761;  // the word
constexpr int kNoMove = 6762;    // path
}  // namespace msg

// The text of one of the ids above: the translation when the translation table holds one, else
// the English text. out is replaced; every '^' stays for the caller to fill (FillPlaceholders).
void GetMessageText(int stringId, String8& out);
// Replaces the '^' placeholders of text in order by the given values (fewer values leave the
// rest). The values are taken as they are: callers make outside texts visible first.
void FillPlaceholders(String8& text, const char* const* values, int count);
