// English texts of the messages of MessageTexts.h, and their lookup.
#include "foundation/MessageTexts.h"

#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"

namespace {

struct MessageEnglish {
    int id;
    const char* text;
};

constexpr MessageEnglish kEnglish[] = {
    {kStrFileTooLarge, "file too large: more than ^ bytes"},
    {kStrDamagedCompressed, "damaged compressed data at byte ^"},
    {kStrTrailingCompressed, "more data follows the end of the compressed data at byte ^: refused"},
    {kStrInflatesTooMuch, "compressed data expands more than ^ times: refused"},
    {kStrReadError, "the file could not be read at byte ^"},
    {kStrFolderNotFile, "a folder, not a file: not read"},
    {kStrNotAFile, "not a plain file (a pipe, a device or a socket): not read"},
    {kStrUnknownPropertiesTooMuch,
     "properties with unknown identifiers need more than ^ bytes of memory (the limit: ^ times "
     "the file's size, at least ^ bytes): not read from the game that holds them on"},
    {kStrNotEnoughMemory, "not enough memory to read it"},
    {kStrGamesBeforeDamage,
     "the games read before it are kept; the last of them may be incomplete"},
    {kStrSettingsTooDeep, "nested more than ^ levels deep"},
    {kStrSettingsBadNumber,
     "The setting ^ holds a number that is not a whole number within range; its default is used."},
    {kStrNotesTooLarge,
     "The notes of this book take ^ bytes, more than the ^ bytes the settings keep for them; "
     "they stay in the book but are not stored until some are removed."},
    {kStrPasteTooLarge,
     "The text of ^ bytes is longer than the ^ bytes a note or a pasted notes book can take; "
     "nothing was changed."},
    {kStrAlertCompanionNotItsFile,
     "^ holds changes saved for another file, or for this file before it changed on disk, so "
     "they are not applied. They are kept in ^."},
    {kStrAlertCompanionDamaged,
     "^ is cut short or damaged, so none of the changes it holds are applied and the file opens "
     "as it is on disk. They are kept in ^."},
    {kStrNotesFileNotOpen,
     "These notes belong to ^, which is not open: open it, then open the notes again to give "
     "them to it."},
    {kStrCliUsage,
     "usage: folians [--help | --version] FILE\n"
     "       folians --window [--edit-games] [--first-frame] [--script SCRIPT] [FILE...]\n"
     "       folians --script SCRIPT\n"
     "       folians --picture PNG BOOK\n"
     "\n"
     "Reads FILE, a book (.folian: its chapters, flows by kind and messages, includes read from\n"
     "its folder), a game-record file (SGF, also compressed, UGF, NGF, problem text or Ishi Press\n"
     "text), a game-library database (a name ending in \".index.kvd\": its games from the index,\n"
     "their moves from the moves file beside it) or a move list (\"B R16 W D4 ...\"), and prints\n"
     "a summary of each game or each move. FILE \"-\" or /dev/stdin reads standard input. Only\n"
     "plain files are read: a pipe, a device or a socket named as FILE, include or picture is\n"
     "refused unread. Names and texts from the file are printed with control characters made\n"
     "visible. A book package (.folianz) holds one book source and its pictures: it is read as a\n"
     "book, its pictures those of the package, its includes read from the program's share/folians.\n"
     "\n"
     "Options:\n"
     "  --window          start the desktop program and open the files in its windows (a\n"
     "                    program already running in the session opens them instead)\n"
     "  --edit-games      with --window: game files open in game windows, not as books\n"
     "  --first-frame     with --window: print the time until the first window was drawn and\n"
     "                    the peak memory, then quit (whatever message is shown)\n"
     "  --script SCRIPT   run the user-interface commands of SCRIPT, one a line (with --window:\n"
     "                    once the program is up, its messages shown as dialogs)\n"
     "  --picture PNG     write the window of BOOK (its first page) as a PNG picture, without a\n"
     "                    display\n"
     "  --help, --version this text; the program's version\n"
     "\n"
     "Exit status:\n"
     "  0  every game (or every move, or the book) was read cleanly\n"
     "  1  read, but with problems: notes printed, damaged data, parts left out, or the book\n"
     "     has messages\n"
     "  2  wrong arguments\n"
     "  3  the file could not be read, or holds no game or book\n"
     "  4  the program could not start"},
    {kStrCliNoSuchFile, "^: no such file (^)"},
    {kStrCliNotPermitted, "^: not permitted to read it (^)"},
    {kStrCliIsFolder, "^: is a folder, not a file"},
    {kStrCliEmptyFile, "^: the file is empty"},
    {kStrCliOnlyNuls, "^: the file holds only NUL bytes"},
    {kStrCliNoGame, "^: no game could be read from the file"},
    {kStrCliExtraArgument, "unexpected argument ^: give one file (see folians --help)"},
    {kStrCliUnknownOption, "unknown option ^ (see folians --help)"},
    {kStrCliCannotOpen, "^: cannot be read (^)"},
    {kStrCliCoreNotStarted, "the core could not start"},
    {kStrCliNotAMove, "^ is not a move"},
    {kStrCliNoMove, "^: no game and no move found in the file"},
    {kStrCliNoBookElement, "^: no book element could be read from the file"},
    {kStrCliOptionsClash, "^ cannot be used with ^ (see folians --help)"},
    {kStrCliNeedsOption, "^ goes only with ^ (see folians --help)"},
    {kStrCliPackageSources,
     "the package holds ^ book sources; the book was read from ^, the last of them that reads"},
};

}  // namespace

void GetMessageText(int stringId, String8& out) {
    const TranslationTable* table = GetTranslationTable();
    if (table != nullptr) {
        const String8& translated = Translate(stringId);
        if (!translated.IsEmpty() && translated != TranslationTable::MissingMarkerText(stringId)) {
            out = translated;
            return;
        }
    }
    for (const MessageEnglish& entry : kEnglish) {
        if (entry.id == stringId) {
            out = entry.text;
            return;
        }
    }
    out = TranslationTable::MissingMarkerText(stringId);
}

void FillPlaceholders(String8& text, const char* const* values, int count) {
    String8 filled;
    int next = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] == '^' && next < count) {
            filled.Append(values[next++]);
        } else {
            filled.AppendChar(text[i]);
        }
    }
    text.Swap(filled);
}

String8 FilledMessage(int stringId, std::initializer_list<const char*> values) {
    String8 text;
    GetMessageText(stringId, text);
    FillPlaceholders(text, values.begin(), int(values.size()));
    return text;
}
