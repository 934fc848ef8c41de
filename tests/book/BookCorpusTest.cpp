// Our own book sources (tests/book/data and samples/): read, write, read gives the same elements;
// write, read, write gives the same bytes. The corpus must keep every element type, every
// attribute and every language suffix, and its CR LF and byte-order-mark twin reads the same.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/BookSourceCheck.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const char* folder :
         {"/tests/book/data/corpus", "/tests/book/data/messages", "/samples"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(std::string(FOLIANS_SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".folian") files.push_back(entry.path().string());
        }
    }
    return files;
}

TEST(BookCorpus, ReadWriteReadGivesTheSameElementsAndBytes) {
    const std::vector<std::string> files = CorpusFiles();
    ASSERT_GE(files.size(), 26u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Elements first = ReadElementsFromFile(file);
        ASSERT_FALSE(first.empty());
        const std::string once = WriteElements(first);
        const Elements second = ReadElements(once);
        EXPECT_EQ(CompareElements(first, second), "");
        EXPECT_EQ(WriteElements(second), once);
    }
}

TEST(BookCorpus, CoversEveryElementAttributeAndLanguage) {
    std::set<int> elementTypes, attributeTypes, languages;
    bool letter = false, point = false, unknown = false;
    for (const std::string& file : CorpusFiles()) {
        for (const auto& element : ReadElementsFromFile(file)) {
            elementTypes.insert(element->type);
            element->languages.ForEachPreferred([&](int language) {
                languages.insert(language);
                return true;
            });
            for (ListOf<BookAttribute>::Iterator it(element->attributes.Items()); it; ++it) {
                const int type = (*it)->type;
                attributeTypes.insert(type);
                if ((*it)->language != 0) languages.insert((*it)->language);
                letter = letter || (type >= bookattr::firstLetter && type <= bookattr::lastLetter);
                point = point || (type >= bookattr::firstPoint && type <= bookattr::lastPoint);
                unknown = unknown || type == bookattr::none;
            }
        }
    }
    for (int type = 1; type <= bookelem::last; ++type) {
        EXPECT_TRUE(elementTypes.count(type)) << "element type " << type;
    }
    for (int type = 1; type <= bookattr::lastNamed; ++type) {
        if (type != 32) {
            EXPECT_TRUE(attributeTypes.count(type)) << "attribute type " << type;
        }
    }
    EXPECT_TRUE(letter && point && unknown);
    EXPECT_TRUE(attributeTypes.count(bookattr::notAPoint));
    for (int language : kLanguagePreferenceOrder) {
        if (language != kLanguageNeutral && language != kLanguageCurrent) {
            EXPECT_TRUE(languages.count(language)) << "language " << language;
        }
    }
}

TEST(BookCorpus, CrLfAndByteOrderMarkReadTheSame) {
    const std::string folder = std::string(FOLIANS_SOURCE_DIR) + "/tests/book/data/corpus/";
    const Elements plain = ReadElementsFromFile(folder + "elements.folian");
    const Elements twin = ReadElementsFromFile(folder + "elements-crlf-bom.folian");
    EXPECT_EQ(CompareElements(plain, twin), "");
    ASSERT_EQ(plain.size(), twin.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i]->line, twin[i]->line);
        EXPECT_EQ(plain[i]->Errors(), twin[i]->Errors());
    }
}

}  // namespace

namespace {

// Inputs the fuzz target once failed on (tests/book/data/fuzz), replayed with its check; the
// corpus passes the same check.
TEST(BookCorpus, FuzzFindingsAndCorpusPassTheFuzzCheck) {
    std::vector<std::string> files = CorpusFiles();
    const std::string findings = std::string(FOLIANS_SOURCE_DIR) + "/tests/book/data/fuzz";
    for (const auto& entry : fs::directory_iterator(findings)) files.push_back(entry.path());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        String8 why;
        EXPECT_TRUE(SourceReadsBackTheSame(String8(ReadWholeFile(file).c_str()), &why)) << Str(why);
    }
}

}  // namespace
