// Opening a game file, loading its input and reading its games one after the other.
#include <algorithm>
#include <cstring>

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/MessageTexts.h"
#include "foundation/Options.h"
#include "foundation/TextBytes.h"
#include "foundation/TextProbe.h"
#include "foundation/ProgressDialog.h"
#include "game/GameFile.h"

namespace {

bool gBoardSizeWarningArmed = true;  // the one-time warning about boards above 19

// The capitals that may begin the first line of an NGF game.
bool IsNgfLetter(int c) {
    return c == 'F' || c == 'O' || c == 'R';
}

// Charsets whose second bytes can be '[', ']' or '\': a file in one of them is re-coded to
// UTF-8 as a whole before its syntax is read, so that no such byte ends or escapes a value.
bool NeedsWholeFileDecoding(const String8& charset) {
    static const char* const kNames[] = {
        "shift_jis",  "shift-jis", "sjis",    "cp932", "windows-31j", "ms_kanji",    "big5",
        "big5-hkscs", "gbk",       "gb18030", "cp936", "windows-936", "iso-2022-jp", "cp950"};
    for (const char* name : kNames) {
        if (charset.EqualsNoCase(String8(name))) return true;
    }
    return false;
}

// The charset every "CA[" of text names (compared ignoring case); empty when the games name
// different ones (each is then decoded by its own). A text without CA is in the encoding of
// option DefaultEncoding, as every game without CA is read.
String8 SingleCharsetIn(const char* text, size_t length) {
    const std::string_view all(text, length);
    // The search runs on the capital A, the rarest of the three bytes in game records (a
    // capital C starts many words of comments, and every value opens with '['): memchr passes
    // over the text many bytes at a time and stops seldom.
    const auto next = [text, length](size_t from) {
        for (size_t at = from + 1; at + 1 < length;) {
            const void* hit = std::memchr(text + at, 'A', length - 1 - at);
            if (hit == nullptr) break;
            at = size_t(static_cast<const char*>(hit) - text);
            if (text[at - 1] == 'C' && text[at + 1] == '[') return at - 1;
            ++at;
        }
        return std::string_view::npos;
    };
    String8 found;
    bool named = false;
    for (size_t at = next(0); at != std::string_view::npos; at = next(at + 3)) {
        // Only the identifier CA names a charset, not the end of a longer one (ECA[...]).
        if (at > 0 && textbytes::IsAlnum(text[at - 1])) continue;
        const size_t close = all.find(']', at + 3);
        if (close == std::string_view::npos || close - at > 64) return String8();
        String8 name;
        name.AppendBytes(text + at + 3, int(close - at - 3));
        if (found.Length() == 0) {
            found = name;
        } else if (!found.EqualsNoCase(name)) {
            return String8();
        }
        named = true;
    }
    if (!named) CharsetNameOfEncoding(Options::GetInt(kOptDefaultEncoding), found);
    return found;
}

}  // namespace

GameFile::GameFile(const String8& path, int mode, bool ishiPressAllowed, bool append)
    : m_stream(path, mode, append), m_ishiPressAllowed(ishiPressAllowed) {}

GameFile::GameFile(const char* text) : m_stream(text), m_memoryText(text) {}

void GameFile::SetBoardSizeWarningArmed(bool armed) {
    gBoardSizeWarningArmed = armed;
}

bool GameFile::BoardSizeWarningArmed() {
    return gBoardSizeWarningArmed;
}

void GameFile::Note(const char* message, int ahead) {
    String8 line;
    line.Append("game ");
    line.AppendInt(m_gameNumber + ahead);
    line.Append(": ");
    line.Append(message);
    if (!m_problems.empty() && m_problems.back() == line) return;
    m_problems.push_back(line);
}

void GameFile::NoteOnce(const char* message) {
    if (m_notedOnce.emplace(message).second) Note(message);
}

bool GameFile::LoadInput() {
    if (m_loaded) return m_inputLength > 0;
    m_loaded = true;
    if (!m_stream.IsOpen()) return false;
    if (m_memoryText != nullptr) {
        // Read in place: the caller's text outlives this object.
        m_data = m_memoryText;
        m_inputLength = std::strlen(m_memoryText);
    } else if (m_stream.MapAll(m_data, m_inputLength)) {
        // A plain file is read in place: no copy, and no fresh memory for a large collection.
    } else {
        m_stream.ReadAll(m_input);
        m_data = m_input.Text();
        m_inputLength = size_t(m_input.Length());
        NoteInputFailure();
    }
    // The form of the text as every opener judged it (TextProbe): a byte-order mark, or UTF-16.
    size_t mark = 0;
    const TextForm form =
        TextFormOf(reinterpret_cast<const uint8_t*>(m_data), m_inputLength, true, mark);
    if (form == TextForm::kUtf16Little || form == TextForm::kUtf16Big) {
        // Re-code the whole file; an odd last byte is dropped.
        String8 decoded;
        AppendUtf16AsUtf8(reinterpret_cast<const uint8_t*>(m_data) + mark, m_inputLength - mark,
                          form == TextForm::kUtf16Little, decoded);
        m_input.Swap(decoded);
        m_data = m_input.Text();
        m_inputLength = size_t(m_input.Length());
        m_inputIsUtf8 = true;
    }
    DropNuls();
    if (form == TextForm::kUtf8Mark) {
        m_pos = mark;
    } else if (form == TextForm::kPlain) {
        const String8 charset = SingleCharsetIn(m_data, m_inputLength);
        if (NeedsWholeFileDecoding(charset) && std::memchr(m_data, 0, m_inputLength) == nullptr) {
            // The conversion reads up to a NUL, which a file read in place lacks.
            if (m_data != m_input.Text()) m_input.AssignBytes(m_data, int(m_inputLength));
            String8 utf8(m_input.Text(), EncodingFromCharsetName(charset));
            if (utf8.Length() > 0) {
                m_input = utf8;
                m_data = m_input.Text();
                m_inputLength = size_t(m_input.Length());
                m_inputIsUtf8 = true;
            } else {
                m_problems.push_back(String8("the file's texts are not valid in its charset"));
            }
        }
    }
    return m_inputLength > 0;
}

void GameFile::DropNuls() {
    if (std::memchr(m_data, 0, m_inputLength) == nullptr) return;
    // Text holds no NUL: the few a text was judged to hold are damage, left out with a note
    // (each reader would meet them elsewhere: in a value, between properties, in a name).
    String8 kept;
    int64_t nuls = 0;
    if (!kept.TryReserve(int64_t(m_inputLength), 0) ||
        !AppendWithoutNuls(m_data, m_inputLength, kept, nuls))
        return;  // no room for the copy: the readers skip the NULs they meet
    m_input.Swap(kept);
    m_data = m_input.Text();
    m_inputLength = size_t(m_input.Length());
    m_nulsDropped = true;
    String8 line;
    line.AppendInt64(nuls);
    line.Append(nuls == 1 ? " NUL byte was left out of the file's text"
                          : " NUL bytes were left out of the file's text");
    m_problems.push_back(line);
}

void GameFile::NoteInputFailure() {
    if (m_inputFailureNoted || m_stream.Failure() == ReadFailure::kNone) return;
    m_inputFailureNoted = true;
    // The input ends where reading stopped; the games before that point are read and the
    // problem says why the rest is missing.
    String8 line;
    m_stream.AppendFailureText(line);
    if (m_inputLength > 0) {
        String8 kept;
        GetMessageText(kStrGamesBeforeDamage, kept);
        line << ": " << kept;
    }
    m_problems.push_back(line);
}

bool GameFile::BeginReading(bool& oldMarkup, bool rearmWarning, ProgressDialog* progress) {
    if (!m_stream.IsOpen()) return false;
    m_progress = progress;
    if (progress != nullptr) m_stream.SetProgress(progress);
    m_readStart = gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0;
    oldMarkup = false;
    if (rearmWarning) gBoardSizeWarningArmed = true;
    m_valueScratch.Reserve(kReadBufferReserve, 0);
    return true;
}

void GameFile::EndReading() {
    // A file read in place learns only while it is read that it shrank meanwhile.
    NoteInputFailure();
    if (gSystemHooks != nullptr) gLastOpenFileTicks = gSystemHooks->GetMilliseconds() - m_readStart;
}

bool GameFile::ReadGames(std::vector<SgfTree>& games, bool& oldMarkup, String8* textBefore,
                         bool rearmWarning, ProgressDialog* progress) {
    games.clear();
    if (!BeginReading(oldMarkup, rearmWarning, progress)) return false;
    while (ReadGame(games, oldMarkup, textBefore)) {
        textBefore = nullptr;
        if (progress != nullptr) progress->ItemDone();
    }
    EndReading();
    return !games.empty();
}

size_t GameFile::FindSgfStart(size_t from) const {
    const char* text = m_data;
    for (size_t i = from; i < m_inputLength; ++i) {
        if (text[i] != '(') continue;
        size_t j = i + 1;
        while (j < m_inputLength && (text[j] == ' ' || (text[j] >= 9 && text[j] <= 13))) ++j;
        if (j < m_inputLength && text[j] == ';') return i;
    }
    return kNoPosition;
}

bool GameFile::OtherFormatStartsHere(int c) const {
    return c == '[' || c == '$' || c == 'F' || c == 'O' || c == 'R';
}

bool GameFile::SgfGameFollows() {
    if (m_noSgfFrom != kNoPosition && m_pos >= m_noSgfFrom) return false;
    if (m_nextSgfAt == kNoPosition || m_nextSgfAt < m_pos) m_nextSgfAt = FindSgfStart(m_pos);
    if (m_nextSgfAt == kNoPosition) m_noSgfFrom = m_pos;
    return m_nextSgfAt != kNoPosition;
}

void GameFile::StartGame() {
    ++m_gameNumber;
    m_unknownRecordBytes = 0;  // the reader's records of the game before serve this one
    m_fileFormat = 4;
    m_boardSize = 19;
    m_charsetName.Clear();
    m_encoding = Options::GetInt(kOptDefaultEncoding);
    m_oversize = false;
    m_textsToJoin = false;
    m_notedOnce.clear();
}

bool GameFile::ReadOlderFormat(SgfTree& game, int c) {
    // An NGF game takes the rest of the file: a line such as "Rated game ..." before an SGF
    // game is that game's preamble, not a game of its own.
    if (IsNgfLetter(c) && SgfGameFollows()) return false;
    StartGame();
    game.Clear();
    bool read = false;
    if (c == '[') {
        read = ReadUgf(game);
    } else if (c == '$') {
        read = ReadProblemText(game);
    } else {
        read = ReadNgf(game, c);
    }
    if (!read || game.NumNodes() == 0) {
        --m_gameNumber;
        game.Clear();
        return false;
    }
    // The readers convert each text as they read it (a UGF header may change the encoding).
    FinishGame(game, false);
    return true;
}

bool GameFile::ReadGame(std::vector<SgfTree>& games, bool& oldMarkup, String8* textBefore) {
    games.emplace_back();
    SgfTree& game = games.back();
    // Games of one file are alike: growing each game's arrays step by step costs more than
    // reading it. Only ordinary sizes are copied: one huge game must not inflate all that follow.
    if (games.size() > 1 && games[games.size() - 2].NumNodes() <= kReserveLimit) {
        game.ReserveLike(games[games.size() - 2]);
    }
    if (!ReadNextGame(game, oldMarkup, textBefore)) {
        games.pop_back();
        return false;
    }
    return !m_stream.IsCancelled();
}

bool GameFile::ReadNextGame(SgfTree& game, bool& oldMarkup, String8* textBefore) {
    game.Clear();
    if (TakeQueuedGame(game)) return true;
    if (!LoadInput()) return false;
    String8 scratch;
    if (textBefore != nullptr) scratch.Reserve(kReadBufferReserve, 0);
    bool appended = false;
    while (!appended) {
        const int c = NextChar();
        if (c < 0) break;
        if (c == '(') {
            if (textBefore != nullptr) {
                *textBefore = scratch;
                textBefore = nullptr;
            }
            StartGame();
            game.Clear();
            if (!ReadSgfTree(game) || game.NumNodes() == 0) {
                --m_gameNumber;
                continue;
            }
            const std::string gm = game.FirstValue(0, "GM");
            if (!gm.empty() && String8(gm.c_str()).ParseInt() != 1) {
                // Left out unnumbered: the notes number games as the games read are numbered.
                --m_gameNumber;
                String8 line(m_gameNumber == 0 ? "before game 1" : "after game ");
                if (m_gameNumber > 0) line.AppendInt(m_gameNumber);
                line.Append(": a game that is not a game of Go (GM is not 1) was left out");
                m_problems.push_back(line);
                continue;
            }
            FinishGame(game);
            appended = true;
            continue;
        }
        // Text that would start another format is SGF junk when an SGF game follows.
        if (IshiPressMayStart(c) && !SgfGameFollows()) {
            --m_pos;
            const size_t letterAt = m_pos;
            if (ReadIshiPressGames()) {
                if (textBefore != nullptr) *textBefore = scratch;
                appended = TakeQueuedGame(game);
                continue;
            }
            if (m_pos != letterAt) continue;  // lines read that made no game
            ++m_pos;                          // not Ishi Press: the letter is plain text
        }
        if (OtherFormatStartsHere(c)) {
            const size_t start = m_pos - 1;
            if (ReadOlderFormat(game, c)) {
                if (textBefore != nullptr) *textBefore = scratch;
                appended = true;
                continue;
            }
            // Not such a game: what was read is text like any other.
            if (textBefore != nullptr) scratch.AppendBytes(m_data + start, int(m_pos - start));
            continue;
        }
        if (textBefore != nullptr) scratch.AppendChar(char(c));
    }
    if (m_oldMarkup) oldMarkup = true;
    if (!appended) game.Clear();
    return appended;
}

bool GameFile::ReadGameAtOffset(int64_t offset, SgfTree& out) {
    if (!LoadInput() || offset < 0) return false;
    // Offsets count bytes of the file; a file re-coded as a whole, or read without its NULs, has
    // none that still hold.
    if (m_inputIsUtf8 || m_nulsDropped) return false;
    m_pos = std::min(size_t(offset), m_inputLength);
    m_gamesAhead.clear();
    // The game is judged alone: the budget of unknown properties is the file's for each.
    m_unknownBytes = 0;
    m_unknownRecordBytes = 0;
    m_unknownLimitMet = false;
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    if (!ReadGame(games, oldMarkup, nullptr) || games.empty()) return false;
    out = std::move(games.front());
    return true;
}
