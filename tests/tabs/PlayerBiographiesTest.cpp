// The player biography database over an XML player file and a text player file written as the
// outside collections write them (tests/tabs/data): names per language, texts, ages from the
// current year, references, player numbers beyond the first 5000, the consistency report as a
// golden, a 6,000-line text file, and files that are missing or damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TabsTestEnv.h"
#include "foundation/StringStore.h"
#include "foundation/TimeHelpers.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"
#include "tabs/PlayerBiographies.h"

namespace {

std::string Data(const char* name) {
    return std::string(FOLIANS_SOURCE_DIR) + "/tests/tabs/data/" + name;
}

std::string Name(const PlayerBio* record, int language) {
    String8 out;
    if (record == nullptr || !record->GetName(language, out)) return "";
    return Str(out);
}

class PlayerBiographiesTest : public ::testing::Test {
  protected:
    void SetUp() override { UseScratchFolders(scratch); }
    std::string Report(PlayerBioDatabase& db) {
        std::ostringstream out;
        db.WriteReport(out);
        return out.str();
    }

    ScratchFolder scratch;
    StringStore store{256};
};

TEST_F(PlayerBiographiesTest, XmlPlayerFile) {
    PlayerBioDatabase db(&store);
    db.ReadXMLFile(String8(Data("players.xml").c_str()));
    PlayerBio* aoki = db.At(1);
    ASSERT_NE(aoki, nullptr);
    EXPECT_EQ(Name(aoki, 9), "Aoki Haruto");
    EXPECT_EQ(Name(aoki, 17), "青木陽翔");
    EXPECT_EQ(Name(aoki, 4), "青木阳翔");
    EXPECT_EQ(Name(aoki, 23), "靑木陽翔");
    EXPECT_EQ(Name(aoki, 18), "");
    EXPECT_EQ(Name(aoki, 7), "");  // no column for other languages
    EXPECT_EQ(aoki->CountAsianNames(), 3);
    EXPECT_TRUE(aoki->male);
    EXPECT_FALSE(aoki->female);
    // The alternative marked incorrect is not taken; the list also lives in the store.
    ASSERT_NE(aoki->AlternativeNames(), nullptr);
    EXPECT_EQ(Str(*aoki->AlternativeNames()), "Aoki H.,Haruto Aoki");
    const std::string row = Str(store.At(aoki->name));
    EXPECT_EQ(row.substr(row.find("\tAoki H.")), "\tAoki H.\tHaruto Aoki") << row;
    EXPECT_EQ(store.GetValue(store.Find("Aoki Haruto")), 1);

    String8 text;
    ASSERT_TRUE(aoki->BiographyText(text));
    EXPECT_EQ(Str(text),
              "9-dan\n\nCareer: Turned professional in 1946.\n\nTeacher: Mori Daichi\n\n"
              "Go style: Thick and patient\n\nWinner: Meijin (1961, 1962)\n\n"
              "Runnerup: Honinbo (1959)\n\nMatches: Ten-game match with Kwon Minjun\n\n"
              "Note: Wrote three books on the opening.");
    ASSERT_TRUE(aoki->LifeSpan(text));
    EXPECT_EQ(Str(text), "1931-04-02 ~ 2009-12-01");
    ASSERT_TRUE(aoki->Origin(text));
    EXPECT_EQ(Str(text), "Japan");
    EXPECT_EQ(Str(aoki->preferredName), "Aoki");
    EXPECT_EQ(aoki->Age(), 78);

    // Lookups by any name, by alternative names on request; record 0 is never an answer.
    EXPECT_EQ(db.FindIndex("青木陽翔", false), 1);
    EXPECT_EQ(db.FindIndex("Haruto Aoki", false), 0);
    EXPECT_EQ(db.FindIndex("Haruto Aoki", true), 1);
    EXPECT_EQ(db.FindIndex("Aoky Haruto", true), 0);
    EXPECT_EQ(db.FindIndex("Nobody Without Number", true), 0);
    EXPECT_EQ(db.Find("Nobody Without Number", true), nullptr);
    EXPECT_TRUE(aoki->matched);
    EXPECT_TRUE(db.NameOf("Kwon Minjun", 18, text));
    EXPECT_EQ(Str(text), "권민준");
    EXPECT_FALSE(db.NameAt(0, 9, text));
    std::vector<PlayerBio*> referrers;
    ASSERT_TRUE(db.Referrers("Li Mei", referrers));
    ASSERT_EQ(referrers.size(), 1u);
    EXPECT_EQ(referrers[0], db.At(4));
    EXPECT_FALSE(db.Referrers("Aoki Haruto", referrers));
    EXPECT_TRUE(db.MentionsPlayer("a game against Lee Mei in 1999"));
    EXPECT_TRUE(db.MentionsPlayer("kifu of Aoki H. and others"));
    EXPECT_FALSE(db.MentionsPlayer("nobody we know"));

    // A number beyond the first 5000 records grows the array; one beyond the limit is kept
    // where an entry without a number goes, so no lookup finds it.
    EXPECT_EQ(Name(db.At(7000), 9), "Sato Yuki");
    EXPECT_GT(db.RecordCount(), 7000);
    EXPECT_EQ(db.FindIndex("Far Too Far", false), 0);
    EXPECT_EQ(db.At(-1), nullptr);
    EXPECT_EQ(db.At(db.RecordCount()), nullptr);
}

TEST_F(PlayerBiographiesTest, ReportIsTheGolden) {
    PlayerBioDatabase db(&store);
    db.ReadXMLFile(String8(Data("players.xml").c_str()));
    EXPECT_EQ(Report(db), ReadWholeFile(Data("players-report.txt")));
}

TEST_F(PlayerBiographiesTest, AgesCountFromThisYear) {
    struct Case {
        const char* born;
        const char* died;
        int age;  // -1: this year minus 1950
    };
    const Case cases[] = {
        {"1950", "", -1},           {"1950-05-05", "", -1}, {"1950", "1940", -10},
        {"1931-04-02", "2009", 78}, {"", "2009", 0},        {"0", "", 0},
        {"c. 1900", "1950", 0},     {" 1900", "1950", 50},
    };
    for (const Case& c : cases) {
        PlayerBio record(&store);
        record.born = c.born;
        record.died = c.died;
        EXPECT_EQ(record.Age(), c.age == -1 ? CurrentYear() - 1950 : c.age) << c.born;
    }
    // Someone born 1950 and alive is not reported; one born 1900 and alive is.
    PlayerBioDatabase db(&store);
    db.At(1)->EnsureName("Old Player");
    db.At(1)->born = "1900";
    db.At(2)->EnsureName("Young Player");
    db.At(2)->born = "1950";
    EXPECT_EQ(Report(db), "Old Player: Age = " + std::to_string(CurrentYear() - 1900) + "\n");
}

TEST_F(PlayerBiographiesTest, TextPlayerFile) {
    PlayerBioDatabase db(&store);
    db.ReadTextFile(String8(Data("players.txt").c_str()));
    EXPECT_EQ(Str(db.Header()).substr(0, 24), "Players of the study clu");
    PlayerBio* aoki = db.At(1);
    ASSERT_NE(aoki, nullptr);
    EXPECT_EQ(Name(aoki, 9), "Aoki Haruto");
    EXPECT_EQ(Name(aoki, 17), "青木陽翔");
    EXPECT_EQ(Name(aoki, 4), "青木阳翔");
    EXPECT_TRUE(aoki->male);
    EXPECT_EQ(Str(aoki->remark), "b. 1956; 9-dan");
    EXPECT_EQ(Str(aoki->note), "five titles");
    // A remark holding ";" keeps its commas; the blank line is no record.
    EXPECT_EQ(Str(db.At(2)->remark), "1950-; Seoul");
    EXPECT_EQ(Str(db.At(2)->note), "teaches in Busan");
    EXPECT_EQ(Name(db.At(2), 18), "권민준");
    PlayerBio* li = db.At(3);
    EXPECT_EQ(Name(li, 9), "Li Mei");
    EXPECT_TRUE(li->female);
    EXPECT_EQ(Str(li->note), "Strong amateur.");
    // "=3" copies the names the referred record has and this one lacks.
    PlayerBio* lee = db.At(4);
    EXPECT_EQ(lee->crossReference, 3);
    EXPECT_EQ(Name(lee, 4), "李梅");
    EXPECT_EQ(Name(lee, 23), "李梅");
    EXPECT_TRUE(lee->note.IsEmpty());
    // A reference to a record that does not exist is a problem, not a crash.
    EXPECT_EQ(db.At(5)->crossReference, 0);
    EXPECT_EQ(Str(db.At(5)->problems), "=77 names no player");
    EXPECT_EQ(Str(db.At(6)->remark), "no closing parenthesis");
    EXPECT_EQ(Name(db.At(7), 9), "Blank");
    EXPECT_TRUE(db.At(8)->name == 0);
}

TEST_F(PlayerBiographiesTest, SixThousandLines) {
    std::string text = "header\n";
    for (int i = 1; i <= 6000; ++i) {
        text += std::to_string(i) + "|Player " + std::to_string(i) + "|||||";
        text += i % 10 == 0 ? "=" + std::to_string(i - 1) + "\n"
                            : "Male. (b. 19" + std::to_string(i % 100) + ", 1-dan) note\n";
    }
    text += "6001|Last|||||=9999\n";
    const std::string path = scratch.Path("many.txt");
    ASSERT_TRUE(WriteWholeFile(path, text));
    PlayerBioDatabase db(&store);
    db.ReadTextFile(String8(path.c_str()));
    ASSERT_GT(db.RecordCount(), 6001);
    EXPECT_EQ(Name(db.At(6000), 9), "Player 6000");
    EXPECT_EQ(db.At(6000)->crossReference, 5999);
    EXPECT_EQ(db.At(5999)->crossReference, 0);
    EXPECT_EQ(Str(db.At(5999)->remark), "b. 1999; 1-dan");
    EXPECT_EQ(db.FindIndex("Player 5555", false), 5555);
    EXPECT_EQ(Str(db.At(6001)->problems), "=9999 names no player");
    std::vector<PlayerBio*> referrers;
    EXPECT_TRUE(db.Referrers("Player 4999", referrers));
    EXPECT_EQ(referrers.size(), 1u);
}

TEST_F(PlayerBiographiesTest, MissingAndDamagedFilesLeaveTheDatabaseAsItWas) {
    PlayerBioDatabase db(&store);
    db.ReadTextFile(String8(scratch.Path("missing.txt").c_str()));
    db.ReadXMLFile(String8(scratch.Path("missing.xml").c_str()));
    EXPECT_EQ(db.RecordCount(), PlayerBioDatabase::kInitialRecords);
    EXPECT_TRUE(db.Header().IsEmpty());
    EXPECT_EQ(db.At(1)->name, 0);

    const std::string xml = ReadWholeFile(Data("players.xml"));
    ASSERT_FALSE(xml.empty());
    std::mt19937 random(6130);
    const std::string path = scratch.Path("damaged.xml");
    for (int round = 0; round < 200; ++round) {
        std::string damaged = xml.substr(0, random() % xml.size());
        for (int k = 0; k < 5 && !damaged.empty(); ++k)
            damaged[random() % damaged.size()] = char(random() % 256);
        ASSERT_TRUE(WriteWholeFile(path, damaged));
        PlayerBioDatabase again(&store);
        again.ReadXMLFile(String8(path.c_str()));
        std::ostringstream out;
        again.WriteReport(out);
        ASSERT_GE(again.RecordCount(), PlayerBioDatabase::kInitialRecords);
    }
}

TEST(PlayerReferenceTest, ReferenceTextsAndShortNames) {
    struct Case {
        const char* text;
        bool recognised;
        const char* after;
    };
    const Case cases[] = {
        {"See Player Name.", true, "Player Name"},
        {"= Other Name", true, "Other Name"},
        {"== Twice", true, "Twice"},
        {"Style of Dosaku", true, "Dosaku"},
        {"Honinbo style of Jowa.", true, "Jowa"},
        {"Korean variant of Lee ", true, "Lee"},
        {"Japanese name of Wu", true, "Wu"},
        {"A much longer text, the name of someone", false, "A much longer text, the name of someone"},
        {"plain text", false, "plain text"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        String8 text(c.text);
        EXPECT_EQ(ParsePlayerReference(text), c.recognised) << c.text;
        EXPECT_EQ(Str(text), c.after) << c.text;
    }
    EXPECT_EQ(ParsePlayerNumber("QND123"), 123);
    EXPECT_EQ(ParsePlayerNumber("x QND7 QND8"), 7);
    EXPECT_EQ(ParsePlayerNumber("123"), 0);
    EXPECT_EQ(ParsePlayerNumber("QND"), 0);

    StringStore store(256);
    const std::pair<const char*, const char*> shortNames[] = {
        {"Aoki H.,Haruto Aoki", "Aoki H"},
        {"Kim Jr., the younger", "Kim Jr."},
        {"Honinbo Shusaku (1829-1862)", "Honinbo Shusaku "},
        {"A; B", "A"},
        {"X = Y", "X"},
        {"Name from 2001 on", "Name"},
        {"Plain", "Plain"},
    };
    for (const auto& [list, expected] : shortNames) {
        PlayerBio record(&store);
        record.SetAlternativeNames(list);
        String8 out;
        record.ShortAlternativeName(out);
        EXPECT_EQ(Str(out), expected) << list;
    }
    PlayerBio none(&store);
    String8 out("x");
    none.ShortAlternativeName(out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(PlayerReferenceTest, AddAlternativeAddsOnlyNewPlayers) {
    StringStore store(256);
    PlayerBioDatabase db(&store);
    db.At(1)->EnsureName("Known Player");
    int counter = 10;
    db.AddAlternative("Known Player", "Known Player", counter);
    EXPECT_EQ(counter, 10);
    db.AddAlternative("New Player", "Known Player", counter);
    EXPECT_EQ(counter, 11);
    EXPECT_EQ(Name(db.At(10), 9), "New Player");
    EXPECT_EQ(Str(*db.At(10)->AlternativeNames()), "Known Player");
    PlayerBio copy(*db.At(10));
    EXPECT_EQ(Str(*copy.AlternativeNames()), "Known Player");
    db.Clear();
    EXPECT_EQ(db.RecordCount(), 0);
    EXPECT_EQ(db.At(1), nullptr);
    db.AddAlternative("After Clear", "x", counter);
    EXPECT_EQ(Name(db.At(11), 9), "After Clear");
}

}  // namespace
