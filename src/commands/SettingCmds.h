// Commands of the settings menus that read or write one option: players' names with the
// engine's time per move, the engine's speed, the book's font face and languages, any option
// from its text, the user-interface language and the language of names, where games are cut
// into figures, the default text encoding and the drawing quality of stones and board. Each
// saves the options it changed; their titles come from the options as they are now.
#pragma once

#include <memory>

#include "commands/ToggleOptionCmd.h"
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "tabs/Command.h"

// The option holding colour's player of the next game: BlackPlayer for 1, WhitePlayer for 2.
int PlayerOptionOfColour(int colour);

// Sets the player of colour (1 or 2) from its editable text, then broadcasts the options.
class SetPlayerNameCmd : public Command {
  public:
    SetPlayerNameCmd(GamesTab* tab, uint32_t flags, int colour, const String8& name)
        : Command(tab, flags), m_colour(colour), m_name(name) {}
    bool Perform() override;
    // The player's name without rank and engine settings; the program's own engine adds its
    // time per move: "Kirvano (3.5s)".
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "SetPlayerNameCmd"; }

  private:
    int m_colour;    // 1 black, 2 white
    String8 m_name;  // the option's editable text
};

// The engine's time per move in milliseconds; titled "3.5s".
class EngineSpeedCmd : public Command {
  public:
    EngineSpeedCmd(GamesTab* tab, uint32_t flags, int milliseconds)
        : Command(tab, flags), m_milliseconds(milliseconds) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "EngineSpeedCmd"; }

  private:
    int m_milliseconds;
};

// The book's font face; an empty name is refused. Checked while it is the face in use.
class BookFontFaceCmd : public Command {
  public:
    BookFontFaceCmd(GamesTab* tab, uint32_t flags, const String8& face) : Command(tab, flags), m_face(face) {}
    bool Perform() override;
    bool IsChecked() override;
    // The face in use.
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "BookFontFaceCmd"; }

  private:
    String8 m_face;
};

// The languages a book is shown in, stored as short codes in preference order.
class BookLanguageCmd : public Command {
  public:
    BookLanguageCmd(GamesTab* tab, uint32_t flags, LanguageSet languages)
        : Command(tab, flags), m_languages(languages) {}
    bool Perform() override;
    bool IsEnabled() override { return true; }
    // The stored set is this one.
    bool IsChecked() override;
    void GetName(String8& name) override { name = "BookLanguageCmd"; }

  private:
    LanguageSet m_languages;
};

// Any option set from its text; titled with the option's text.
class SetOptionTextCmd : public Command {
  public:
    SetOptionTextCmd(GamesTab* tab, uint32_t flags, int option, const String8& text)
        : Command(tab, flags), m_option(option), m_text(text) {}
    bool Perform() override;
    void GetText(int which, String8& text) override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "SetOptionTextCmd"; }

  private:
    int m_option;
    String8 m_text;
};

// Title of the user-interface language: its name, its code, or "Automatic" for option 0.
class SetLanguageCmd : public Command {
  public:
    SetLanguageCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override { return false; }
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "SetLanguageCmd"; }
};

// Title of the language names are shown in (option LanguageNames).
class LanguageNamesCmd : public Command {
  public:
    LanguageNamesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override { return false; }
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "LanguageNamesCmd"; }
};

// Every how many moves a game is cut into figures (option DiagramSplitMoves; 0 never). -1, the
// menu's title item, stands for the option's value and stores nothing.
class FigureSplitCmd : public Command {
  public:
    FigureSplitCmd(GamesTab* tab, uint32_t flags, int moves) : Command(tab, flags), m_moves(moves) {}
    // False, nothing stored, for -1.
    bool Perform() override;
    // "50 game trees" style count, or "All Moves" (one figure holds every move) for 0.
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "FigureSplitCmd"; }

  private:
    int m_moves;  // moves per figure, or -1
};

// The encoding files without their own are read in (not saved: it holds for this run).
class DefaultEncodingCmd : public Command {
  public:
    DefaultEncodingCmd(GamesTab* tab, uint32_t flags, int encoding)
        : Command(tab, flags), m_encoding(encoding) {}
    // False, nothing changed, for a negative encoding.
    bool Perform() override;
    bool IsChecked() override;
    // The encoding's display name; the short form (which 0) adds ": " and its charset name.
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "DefaultEncodingCmd"; }

  private:
    int m_encoding;  // encoding number, or -1 for the option's
};

// The drawing quality of stones and of the board, on or off.
class StoneQualityToggleCmd : public OptionOnOffCmd<kOptStoneQuality> {
  public:
    StoneQualityToggleCmd(GamesTab* tab, uint32_t flags) : OptionOnOffCmd<kOptStoneQuality>(tab, flags) {}
    bool KeepsAutoReplay() override { return false; }
    void GetName(String8& name) override { name = "StoneQualityToggleCmd"; }
};

class BoardQualityToggleCmd : public OptionOnOffCmd<kOptBoardQuality> {
  public:
    BoardQualityToggleCmd(GamesTab* tab, uint32_t flags) : OptionOnOffCmd<kOptBoardQuality>(tab, flags) {}
    bool KeepsAutoReplay() override { return false; }
    void GetName(String8& name) override { name = "BoardQualityToggleCmd"; }
};

// The command of a setting id (375, 434 engine speed; 380-390 font faces; 480-490, 3554,
// 3565, 3568, 3577 book languages; 4823; 4894; 325, 367; 4991, 4992); null for any other id.
std::unique_ptr<Command> CreateSettingCommand(int id, GamesTab* tab);
