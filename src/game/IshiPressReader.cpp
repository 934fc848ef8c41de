// Ishi Press text: the keyword table, the shared reader, recognising the text, the line loop and
// the line routines. The handlers of the keywords are in IshiPressHandlers.cpp.
#include "game/IshiPressReader.h"

#include "board/PointText.h"
#include "foundation/AlertQueue.h"
#include "foundation/Assertion.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "game/GameFile.h"

namespace {

IshiPressReader* gSharedReader = nullptr;  // made on demand, deleted by FreeShared

using textbytes::IsBlank;

// Where the line that starts at pos (blanks before it skipped) ends: the index of its CR, LF or
// the end of the text.
size_t LineEnd(const char* text, size_t length, size_t pos) {
    while (pos < length && text[pos] != '\r' && text[pos] != '\n') ++pos;
    return pos;
}

size_t SkipBlanksIn(const char* text, size_t length, size_t pos) {
    while (pos < length && IsBlank(text[pos])) ++pos;
    return pos;
}

// The word at the start of text (up to a space; a TAB does not end a word).
std::string_view FirstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

}  // namespace

// Entries 1 to 37; the search runs from the last entry down and takes the first keyword that
// matches in the reader's comment state, so of two equal keywords the later one wins there.
const IshiPressReader::Keyword IshiPressReader::kKeywords[kKeywordCount + 1] = {
    {"", prop::none, nullptr, Handler::None, false, false},
    {"ENDCOM", prop::comment, "C", Handler::EndComment, true, false},
    {"ENDUSER", prop::none, nullptr, Handler::EndUser, false, false},
    {"Analysis", prop::analysis, "AN", Handler::Information, false, false},
    {"B", prop::moveBlack, "B", Handler::Move, false, false},
    {"Black", prop::playerBlack, "PB", Handler::Information, false, false},
    {"Black", prop::result, "RE", Handler::Information, true, false},
    {"Black:", prop::playerBlack, "PB", Handler::Information, true, false},
    {"BOARDSIZE", prop::size, "SZ", Handler::BoardSize, false, false},
    {"COM", prop::comment, "C", Handler::BeginComment, false, false},
    {"Date", prop::date, "DT", Handler::Information, false, false},
    {"Date:", prop::date, "DT", Handler::Information, true, false},
    {"DIAGRAM", prop::none, nullptr, Handler::Diagram, false, false},
    {"ENDVAR", prop::none, nullptr, Handler::EndVariation, false, false},
    {"EVENT", prop::none, nullptr, Handler::Event, false, false},
    {"Handicap", prop::handicap, "HA", Handler::Information, false, true},
    {"HIDE", prop::addEmpty, "AE", Handler::Hide, false, false},
    {"Komi", prop::komi, "KM", Handler::Information, false, false},
    {"Komi:", prop::komi, "KM", Handler::Information, true, false},
    {"MARK", prop::triangle, "TR", Handler::Mark, false, false},
    {"Place", prop::place, "PC", Handler::Information, false, false},
    {"Played", prop::date, "DT", Handler::Information, true, false},
    {"Remark", prop::none, nullptr, Handler::None, false, false},
    {"Recorded", prop::user, "US", Handler::Information, true, false},
    {"Recorder", prop::user, "US", Handler::Information, false, false},
    {"Result", prop::result, "RE", Handler::Information, false, false},
    {"Rules", prop::rules, "RU", Handler::Information, false, false},
    {"SETUP", prop::none, nullptr, Handler::Setup, false, false},
    {"Source", prop::source, "SO", Handler::Information, false, false},
    {"Source:", prop::source, "SO", Handler::Information, true, false},
    {"Timelimit", prop::overtime, "OT", Handler::Information, false, false},
    {"Time:", prop::overtime, "OT", Handler::Information, true, false},
    {"USER", prop::none, nullptr, Handler::BeginUser, false, false},
    {"VAR", prop::none, nullptr, Handler::BeginVariation, false, false},
    {"W", prop::moveWhite, "W", Handler::Move, false, false},
    {"White", prop::playerWhite, "PW", Handler::Information, false, false},
    {"White", prop::result, "RE", Handler::Information, true, false},
    {"White:", prop::playerWhite, "PW", Handler::Information, true, false},
};

IshiPressReader::IshiPressReader(ProgressDialog* progress) : m_progress(progress) {}

IshiPressReader& IshiPressReader::Shared(ProgressDialog* progress) {
    if (gSharedReader != nullptr && gSharedReader->m_progress != progress) FreeShared();
    if (gSharedReader == nullptr) gSharedReader = new IshiPressReader(progress);
    return *gSharedReader;
}

void IshiPressReader::FreeShared() {
    delete gSharedReader;
    gSharedReader = nullptr;
}

const char* IshiPressReader::ErrorText(int error) {
    switch (error) {
        case 0:
            return "no error";
        case kErrorException:
            return "the reading failed";
        case kErrorCommentOpen:
            return "a comment is not closed by ENDCOM";
        case kErrorUserClosed:
            return "ENDUSER without USER";
        case kErrorUserOpen:
            return "a USER section is not closed by ENDUSER";
        case kErrorNoVariation:
            return "ENDVAR without VAR";
        case kErrorVariationOpen:
            return "a variation is not closed by ENDVAR";
        case kErrorMovePoint:
            return "a move without a board point";
        default:
            return "unknown error";
    }
}

bool IshiPressReader::SameWord(std::string_view word, const char* keyword) {
    size_t i = 0;
    for (; i < word.size() && keyword[i] != '\0'; ++i) {
        if (textbytes::ToUpper(word[i]) != textbytes::ToUpper(keyword[i])) return false;
    }
    return i == word.size() && keyword[i] == '\0';
}

int IshiPressReader::FindKeyword(std::string_view word, bool inComment) {
    if (word.empty()) return 0;
    for (int entry = kKeywordCount; entry >= 1; --entry) {
        if (kKeywords[entry].inComment == inComment && SameWord(word, kKeywords[entry].text))
            return entry;
    }
    return 0;
}

bool IshiPressReader::Recognizes(const GameFile& file) const {
    // The whole input is in memory, so a line that runs to the end of the text is a whole line.
    const size_t start = SkipBlanksIn(file.m_data, file.m_inputLength, file.m_pos);
    const size_t end = LineEnd(file.m_data, file.m_inputLength, start);
    const std::string_view line(file.m_data + start, end - start);
    return FindKeyword(FirstWord(line), false) != 0;
}

bool IshiPressReader::ReadGame(GameFile& file, std::vector<SgfTree>& roots) {
    m_text = file.m_data;
    m_length = file.m_inputLength;
    m_pos = file.m_pos;
    m_roots = &roots;
    m_inComment = false;
    m_inUser = false;
    m_boardSize = 19;
    m_variations.clear();
    m_current = NodeRef();
    m_error = 0;
    m_errorLine = 0;
    m_lineNumber = 0;
    DoRead();
    file.m_pos = m_pos;
    if (m_error != 0 && m_progress != nullptr) {
        String8 text;
        AppendQuotedText(file.Stream().Path(), text);
        text.Append("\n\n");
        text.Append(Translate(kErrorAlertStringId));
        PostAlertMessage(text, 1, true);
    }
    m_text = nullptr;
    m_roots = nullptr;
    return m_current.Exists();
}

int IshiPressReader::DoRead() {
    try {
        bool more = true;
        while (more && m_error == 0) {
            more = ReadLine();
            ++m_lineNumber;
            DoLine();
            if (m_error != 0) m_errorLine = m_lineNumber;
        }
    } catch (...) {
        CheckAssertion(false, "IshiPressReader::DoRead", __FILE__, __LINE__);
        m_error = kErrorException;
        m_errorLine = m_lineNumber;
        return m_lineNumber;
    }
    // A text read to its end must have closed what it opened. A line in error stopped the
    // reading before the end: its own error is the one to tell.
    if (m_error == 0) {
        if (m_inComment) {
            m_error = kErrorCommentOpen;
        } else if (m_inUser) {
            m_error = kErrorUserOpen;
        } else if (!m_variations.empty()) {
            m_error = kErrorVariationOpen;
        }
    }
    return m_lineNumber;
}

bool IshiPressReader::ReadLine() {
    m_pos = SkipBlanksIn(m_text, m_length, m_pos);
    const size_t end = LineEnd(m_text, m_length, m_pos);
    m_line.assign(m_text + m_pos, end - m_pos);
    m_at = 0;
    m_pos = end;
    if (m_pos >= m_length) return false;
    // CR LF is one line end, as are a lone CR and a lone LF.
    m_pos += (m_text[m_pos] == '\r' && m_pos + 1 < m_length && m_text[m_pos + 1] == '\n') ? 2 : 1;
    return m_pos < m_length;
}

void IshiPressReader::DoLine() {
    SkipBlanks();
    const std::string_view word = NextWord();
    if (m_inComment) {
        if (SameWord(word, "ENDCOM")) {
            EndComment();
            return;
        }
        // The opening comment of a game may hold its game information.
        if (!m_current.Exists() || m_current.node == 0) {
            if (const int entry = FindKeyword(word, true)) {
                Run(entry);
                return;
            }
        }
        const bool afterBreak = m_comment.empty() || m_comment.back() == '\n';
        if (m_line.empty()) {
            if (!afterBreak) m_comment += '\n';
        } else {
            if (!afterBreak) m_comment += ' ';
            m_comment += m_line;
        }
        return;
    }
    if (m_inUser) {
        if (SameWord(word, "ENDUSER")) Run(2);
        return;
    }
    if (const int entry = FindKeyword(word, false)) Run(entry);
}

void IshiPressReader::SkipBlanks() {
    while (m_at < m_line.size() && IsBlank(m_line[m_at])) ++m_at;
}

std::string_view IshiPressReader::NextWord() {
    SkipBlanks();
    const size_t start = m_at;
    while (m_at < m_line.size() && m_line[m_at] != ' ') ++m_at;
    return std::string_view(m_line).substr(start, m_at - start);
}

std::string_view IshiPressReader::RestOfLineFrom(size_t at) const {
    while (at < m_line.size() && IsBlank(m_line[at])) ++at;
    size_t end = m_line.size();
    while (end > at && IsBlank(m_line[end - 1])) --end;
    return std::string_view(m_line).substr(at, end - at);
}

std::string IshiPressReader::ReadPlayerName() {
    SkipBlanks();
    std::string name;
    while (m_at < m_line.size()) {
        const char c = m_line[m_at];
        if (c == ',') {
            ++m_at;
            break;
        }
        if (IsBlank(c) && m_at + 1 < m_line.size() && textbytes::IsDigit(m_line[m_at + 1])) {
            ++m_at;
            break;
        }
        name += c;
        ++m_at;
    }
    while (!name.empty() && IsBlank(name.back())) name.pop_back();
    return name;
}

int IshiPressReader::ParseWordPoint(std::string_view word) const {
    if (word.empty()) return 381;
    String8 text;
    text.AppendBytes(word.data(), int(word.size()));
    text.SetAt(0, textbytes::ToUpper(word[0]));
    return ParsePointText(text, m_boardSize, nullptr, true, false);
}
