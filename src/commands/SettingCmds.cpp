// Setting commands of the book, board, engine and language menus.
#include "commands/SettingCmds.h"

#include "commands/OptionsCmd.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/UserInterface.h"

namespace {

// Seconds with quarters: 3500 ms gives "3½s".
void AppendSeconds(int milliseconds, String8& text) {
    text.AppendFraction(milliseconds / 1000.0);
    text.Append("s");
}

// Whether text holds "kirvano" in any mix of ASCII letter case.
bool NamesOwnEngine(const String8& text) {
    static constexpr char kName[] = "kirvano";
    const char* s = text.Text();
    for (int start = 0; start + 7 <= text.Length(); ++start) {
        int i = 0;
        while (i < 7 && (s[start + i] | 0x20) == kName[i]) ++i;
        if (i == 7) return true;
    }
    return false;
}

}  // namespace

int PlayerOptionOfColour(int colour) { return colour == 1 ? kOptBlackPlayer : kOptWhitePlayer; }

// --- Players and the engine ------------------------------------------------------------------------

bool SetPlayerNameCmd::Perform() {
    if (m_colour != 1 && m_colour != 2) return false;
    Options::SetFromText(PlayerOptionOfColour(m_colour), m_name);
    Options::SaveChangedOfAny();
    OptionsCmd apply(Tab(), 0x08);
    return Ui() != nullptr && Ui()->Perform(&apply, apply.Flags());
}

void SetPlayerNameCmd::GetText(int, String8& text) {
    text.Clear();
    if (m_colour != 1 && m_colour != 2) return;
    String8 value;
    if (!Options::GetValueAsText(PlayerOptionOfColour(m_colour), value)) return;
    value.TruncateAtChar('/');
    value.TruncateAtChar('|');
    text = value;
    if (NamesOwnEngine(text)) {
        text.Append(" (");
        AppendSeconds(Options::GetInt(kOptEngineMSec), text);
        text.Append(")");
    }
}

bool EngineSpeedCmd::Perform() {
    Options::SetInt(kOptEngineMSec, m_milliseconds);
    Options::SaveChangedOfAny();
    return true;
}

void EngineSpeedCmd::GetText(int, String8& text) {
    text.Clear();
    AppendSeconds(m_milliseconds, text);
}

// --- Book settings ---------------------------------------------------------------------------------

bool BookFontFaceCmd::Perform() {
    if (m_face.IsEmpty()) return false;
    Options::SetText(kOptBookFontFace, m_face);
    Options::SaveChangedOfAny();
    return true;
}

bool BookFontFaceCmd::IsChecked() { return Options::GetText(kOptBookFontFace) == m_face; }

void BookFontFaceCmd::GetText(int, String8& text) { text = Options::GetText(kOptBookFontFace); }

bool BookLanguageCmd::Perform() {
    String8 codes;
    m_languages.ShortCodes(m_languages.First(), codes);
    Options::SetText(kOptBookLanguages, codes);
    Options::SaveChangedOfAny();
    return true;
}

bool BookLanguageCmd::IsChecked() {
    LanguageSet stored;
    stored.Parse(Options::GetText(kOptBookLanguages));
    return stored == m_languages;
}

// --- Options by text, languages ----------------------------------------------------------------------

bool SetOptionTextCmd::Perform() {
    Options::SetFromText(m_option, m_text);
    Options::SaveChangedOfAny();
    return true;
}

void SetOptionTextCmd::GetText(int, String8& text) {
    if (!Options::GetValueAsText(m_option, text)) text.Clear();
}

void SetLanguageCmd::GetText(int, String8& text) {
    text.Clear();
    const int language = Options::GetInt(kOptLanguage);
    if (language == 0) {
        text = Translate(kStrLanguageAutomatic);
    } else if (!GetLanguageName(language, text, CurrentLanguage()) || text.IsEmpty()) {
        text.Clear();
        LanguageCode(language, text);
    }
}

void LanguageNamesCmd::GetText(int, String8& text) {
    text.Clear();
    switch (Options::GetInt(kOptLanguageNames)) {
        case 0: text = Translate(kStrNamesAsWritten); break;
        case 4: text = Translate(kStrPropPlNameCn); break;
        case 17: text = Translate(kStrPropPlNameJa); break;
        case 18: text = Translate(kStrPropPlNameKo); break;
        case 23: text = Translate(kStrPropPlNameTw); break;
        default: GetLanguageName(kLanguageEnglish, text, CurrentLanguage()); break;
    }
}

// --- Figures and encodings -----------------------------------------------------------------------------

bool FigureSplitCmd::Perform() {
    // -1 is the menu's title item: it names the stored value and changes nothing.
    if (m_moves < 0) return false;
    Options::SetInt(kOptDiagramSplitMoves, m_moves);
    Options::SaveChangedOfAny();
    return true;
}

void FigureSplitCmd::GetText(int, String8& text) {
    text.Clear();
    const int moves = m_moves == -1 ? Options::GetInt(kOptDiagramSplitMoves) : m_moves;
    if (moves == 0)
        text = Translate(kStrAllMoves);
    else
        text.AppendTreeCount(moves);
}

bool DefaultEncodingCmd::Perform() {
    if (m_encoding < 0) return false;
    Options::SetInt(kOptDefaultEncoding, m_encoding);
    return true;
}

bool DefaultEncodingCmd::IsChecked() { return Options::GetInt(kOptDefaultEncoding) == m_encoding; }

void DefaultEncodingCmd::GetText(int which, String8& text) {
    text.Clear();
    const int encoding = m_encoding == -1 ? Options::GetInt(kOptDefaultEncoding) : m_encoding;
    if (gTextHooks != nullptr) gTextHooks->EncodingDisplayName(encoding, text);
    if (which == 0) {
        String8 charset;
        CharsetNameOfEncoding(encoding, charset);
        text.Append(": ");
        text.Append(charset);
    }
}

std::unique_ptr<Command> CreateSettingCommand(int id, GamesTab* tab) {
    static constexpr const char* kFaces[] = {"Baskerville", "Hoefler Text", "Georgia", "Helvetica",
                                             "Palatino", "Times New Roman", "Verdana", "Cochin",
                                             "Iowan", "Gill Sans"};
    auto languages = [tab](std::initializer_list<int> members) {
        LanguageSet set;
        for (int language : members) set.Add(language);
        return std::make_unique<BookLanguageCmd>(tab, 0x68, set);
    };
    switch (id) {
        case 375: case 434:
            return std::make_unique<EngineSpeedCmd>(tab, 0x08, Options::GetInt(kOptEngineMSec));
        case 380: return std::make_unique<BookFontFaceCmd>(tab, 0xC8, String8());
        case 480: return languages({9});
        case 481: return languages({7});
        case 482: return languages({17});
        case 483: return languages({9, 7});
        case 484: return languages({9, 17});
        case 487: return languages({12});
        case 488: return languages({10});
        case 489: return languages({9, 12});
        case 490: return languages({9, 10});
        case 3554: return languages({4});
        case 3565: return languages({16});
        case 3568: return languages({19});
        case 3577: return languages({31});
        case 4823: return std::make_unique<LanguageNamesCmd>(tab, 0x08);
        case 4894: return std::make_unique<FigureSplitCmd>(tab, 0x08, -1);
        case 325: case 367: return std::make_unique<DefaultEncodingCmd>(tab, 0x48, -1);
        case 4991: return std::make_unique<StoneQualityToggleCmd>(tab, 0x48);
        case 4992: return std::make_unique<BoardQualityToggleCmd>(tab, 0x48);
        default: break;
    }
    if (id >= 381 && id <= 390) {
        // The menu shows the face's translated name when the table has one.
        String8 face = Translate(id);
        if (face.IsEmpty()) face = kFaces[id - 381];
        return std::make_unique<BookFontFaceCmd>(tab, 0xC8, face);
    }
    return nullptr;
}
