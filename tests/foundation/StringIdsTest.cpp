// Every string id the code names has an English text in the shipped translation file, so no
// user reads "TODO: <id>" in its place; and the code names ids through StringIds.h, not as
// bare numbers handed to the translation calls.
#include "foundation/StringIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "TextModuleScope.h"
#include "foundation/TranslationTable.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

constexpr int kEnglish = 9;

// The constants of StringIds.h as written in the header: name -> id.
std::map<std::string, int> HeaderConstants() {
    const std::string text = ReadWholeFile(FOLIANS_SOURCE_DIR "/src/foundation/StringIds.h");
    const std::regex constant(R"(constexpr\s+int\s+(kStr\w+)\s*=\s*(\d+)\s*;)");
    std::map<std::string, int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant);
         it != std::sregex_iterator(); ++it) {
        out[(*it)[1].str()] = std::stoi((*it)[2].str());
    }
    return out;
}

TEST(StringIds, HeaderIsReadAsTheCompilerSeesIt) {
    const std::map<std::string, int> ids = HeaderConstants();
    ASSERT_FALSE(ids.empty()) << "no constants read from StringIds.h";
    // A few constants checked against the compiled values, so a parser that misreads the
    // header cannot make the tests below pass on nothing.
    EXPECT_EQ(ids.at("kStrRulesJapanese"), kStrRulesJapanese);
    EXPECT_EQ(ids.at("kStrEncodingGB18030"), kStrEncodingGB18030);
    EXPECT_EQ(ids.at("kStrResultWinsByPointsFew"), kStrResultWinsByPointsFew);
    EXPECT_EQ(ids.at("kStrPropPlRsgnLossShort"), kStrPropPlRsgnLossShort);
}

TEST(StringIds, EveryIdHasOneNameAndAnEnglishTextInTheResource) {
    const std::map<std::string, int> ids = HeaderConstants();
    TranslationTable table(String8(kLanguageResource), kEnglish);
    std::map<int, std::string> nameOf;
    for (const auto& [name, id] : ids) {
        EXPECT_TRUE(id >= 1 && id < TranslationTable::kMaxStringIds) << name << " = " << id;
        const auto [other, inserted] = nameOf.emplace(id, name);
        EXPECT_TRUE(inserted) << name << " and " << other->second << " both name " << id;
        EXPECT_TRUE(table.HasText(id, kEnglish))
            << name << " = " << id << " has no English text in resources/language.tmx";
        EXPECT_NE(Str(table.Get(id, kEnglish)).rfind("TODO: ", 0), 0u) << name;
    }
}

// The texts the code builds on: placeholders the code replaces must be in the English text.
TEST(StringIds, TemplatesHoldTheirPlaceholders) {
    TextModuleScope scope;
    const struct {
        int id;
        const char* marks;
    } cases[] = {
        {kStrResultWins, "^"},
        {kStrResultWinsByResignation, "^"},
        {kStrResultWinsByPoint, "^#"},
        {kStrResultWinsByPoints, "^#"},
        {kStrResultWinsByPointsFew, "^#"},
        {kStrValueCodeDistance, "^"},
        {kStrCountPhrase, "^"},
        {kStrPhraseToKill, "^"},
    };
    for (const auto& c : cases) {
        const std::string text = Str(Translate(c.id));
        for (const char* m = c.marks; *m != '\0'; ++m) {
            EXPECT_NE(text.find(*m), std::string::npos) << c.id << " \"" << text << "\"";
        }
    }
}

// Calls that take a string id are given a name from StringIds.h, never a number literal.
TEST(StringIds, CodePassesNamesNotNumbers) {
    const std::regex literalId(
        R"(\b(Translate|TranslateTo|PostAlert|PostAlertText|PostCommandQuery3?)\(\s*[1-9])");
    const std::filesystem::path src(FOLIANS_SOURCE_DIR "/src");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadWholeFile(entry.path().string());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, literalId))
            << entry.path().string() << ": " << m.str();
    }
}

}  // namespace
