// The player biography database: what is known about Go players whose names occur in game
// records (names in English, Japanese, Korean and both forms of Chinese, alternative names,
// sex, origin, teacher, career, dates, style, titles, matches, notes, and cross-references
// between entries of one player). It is read from the XML player file of an outside game
// collection or from a line-based text file, registers every player name in the
// game-information string store (so game information can show a name in the reader's
// language), and gives a biography text, a life span, an age and a consistency report.
//
// Player numbers index the records; the array starts with 5000 empty records (record 0 holds no
// player) and grows for larger numbers, up to inputlimits::kMaxPlayerNumber: an entry with a
// larger number is kept at index 0, as one without a number. Problems found while reading are
// kept per record and reported only by WriteReport; reading never stops on them. Main thread
// only.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "foundation/String8.h"

class StringStore;
class XMLReader;

class PlayerBio {
  public:
    // An empty record over store (the game-information store when null).
    explicit PlayerBio(StringStore* store = nullptr);
    PlayerBio(const PlayerBio& other);
    PlayerBio& operator=(PlayerBio other);
    ~PlayerBio();
    void Swap(PlayerBio& other);
    void CopyBio(const PlayerBio& other) { *this = other; }

    // --- Names ------------------------------------------------------------------------------

    // When the record has no name yet, it becomes the store entry of text (added when absent).
    void EnsureName(const String8& text);
    void SetJapaneseName(const String8& text) { SetName(17, text); }
    void SetSimplifiedChineseName(const String8& text) { SetName(4, text); }
    void SetTraditionalChineseName(const String8& text) { SetName(23, text); }
    void SetKoreanName(const String8& text) { SetName(18, text); }
    // The name in language 9 (English), 17, 18, 4 or 23; false (out empty) for any other
    // language or an empty column.
    bool GetName(int language, String8& out) const;
    bool GetEnglishName(String8& out) const { return GetName(9, out); }
    bool HasName(int language) const;
    // How many of the Japanese, Korean and both Chinese names are there.
    int CountAsianNames() const;
    // Whether text equals the name in English, Japanese, Korean, simplified or traditional
    // Chinese (in that order); a match sets the matched flag.
    bool MatchesName(const String8& text);
    // Whether text equals one of the comma-separated alternative names (blanks trimmed).
    bool HasAlternativeName(const String8& text) const;
    // Calls take with each non-empty alternative name, blanks trimmed.
    void ForEachAlternativeName(const std::function<void(const String8&)>& take) const;

    // Replaces the alternative names (the list exists only for a non-empty text).
    void SetAlternativeNames(const String8& text);
    // Appends text as one more comma-separated alternative name.
    void AddAlternativeName(const String8& text);
    // Writes the alternative names into the language-0 column of the record's entry.
    void StoreAlternativeNames();
    const String8* AlternativeNames() const { return m_alternativeNames.get(); }
    // The first alternative name, cut before its first "." (unless it holds "Sr." or "Jr."),
    // else before "(", ",", ";", " = " or " from 20", whichever comes first in that order.
    void ShortAlternativeName(String8& out) const;

    // --- Texts ------------------------------------------------------------------------------

    // Appends "; " (when there are problems already) and text to the problems.
    void AddProblem(const String8& text);
    // born " ~ " died, trimmed; false and empty when both are empty.
    bool LifeSpan(String8& out) const;
    // The origin trimmed at both ends; whether it is not empty.
    bool Origin(String8& out) const;
    // Died minus born (their leading numbers), or this year minus born while alive; 0 when
    // born is missing or 0.
    int Age() const;
    // The status, then each non-empty field after a blank line with its label ("Career: ",
    // "Teacher: ", "Go style: ", "Winner: ", "Runnerup: ", "Matches: ", "Note: "); whether the
    // text is not empty.
    bool BiographyText(String8& out) const;

    int name = 0;              // store entry of the player's names; 0 = no name yet
    bool male = false;
    bool female = false;
    String8 remark;            // the parenthesised remark of a text-file line
    String8 note;
    String8 origin;
    String8 status;
    String8 teacher;
    String8 career;
    String8 born;              // its leading number is the year
    String8 died;
    String8 goStyle;
    String8 winner;            // titles won
    String8 runnerUp;          // titles lost in the final
    String8 matches;
    String8 preferredName;
    int crossReference = 0;    // number of the record this one refers to; 0 = none
    bool matched = false;      // a name lookup matched this record
    String8 problems;          // problems found while reading, joined by "; "

  private:
    void SetName(int language, const String8& text);

    StringStore* m_store;                        // not owned; the game-information store
    std::unique_ptr<String8> m_alternativeNames; // comma-separated; null until needed
};

class PlayerBioDatabase {
  public:
    static constexpr int kInitialRecords = 5000;

    // 5000 empty records over store (the game-information store when null).
    explicit PlayerBioDatabase(StringStore* store = nullptr);
    // Drops every record: the record count becomes 0.
    void Clear();

    // Reads the XML player file: every "entry" element wherever it stands, then registers each
    // named record's English name with its number as the store value and stores its
    // alternative names. Nothing when the file cannot be opened.
    void ReadXMLFile(const String8& path);
    // Reads one "entry" (the reader stands on it) and stores it at its "tag" id.
    void ReadEntry(XMLReader& reader);
    // Reads a text player file: a header line, then one record per non-blank line, stored at
    // 1, 2, 3 ... in line order. Nothing when the file cannot be opened.
    void ReadTextFile(const String8& path);

    int RecordCount() const { return int(m_records.size()); }
    const String8& Header() const { return m_header; }
    // The record of index; null for 0 and below or from the record count on.
    PlayerBio* At(int index);
    // The first record from index 0 whose name matches text, else (tryAlternatives) the first
    // with text among its alternative names; 0 when none.
    int FindIndex(const String8& text, bool tryAlternatives);
    PlayerBio* Find(const String8& text, bool tryAlternatives) {
        return At(FindIndex(text, tryAlternatives));
    }
    bool NameAt(int index, int language, String8& out);
    bool NameOf(const String8& text, int language, String8& out);
    // Every record whose cross-reference is the record named text; whether there is one.
    bool Referrers(const String8& text, std::vector<PlayerBio*>& out);
    // Whether text contains the English name or an alternative name of any record.
    bool MentionsPlayer(const String8& text);
    // When the record matching alternative (record 0 when none) does not match name, a new
    // record named name with alternative as its alternative names goes to index counter,
    // which grows by one.
    void AddAlternative(const String8& name, const String8& alternative, int& counter);
    // The consistency report: unlikely ages, cross-references that the note does not explain,
    // then every record's problems; one line each.
    void WriteReport(std::ostream& out);

  private:
    // The record of index, growing the array when index lies beyond it; record 0 for an
    // index above the limit or below 0.
    PlayerBio& Slot(int index);
    // Reads one line of a text file into record.
    void ReadTextLine(const String8& line, PlayerBio& record, int& reference);

    StringStore* m_store;             // not owned
    std::vector<PlayerBio> m_records; // index = player number
    String8 m_header;                 // the first line of a text file
};

// The decimal number after the first "QND" in text; 0 when there is none.
int ParsePlayerNumber(const String8& text);
// Recognises a reference ("=...", "See ...", "... name of ..." within 20 characters, "Style of
// ...", "Honinbo style of ...", "Korean variant of ...") and leaves in text what it refers to,
// trimmed, without one trailing "." and a leading "= "; false (text unchanged) otherwise.
bool ParsePlayerReference(String8& text);
