// The "file" elements of a tab's settings: written for each file worth restoring, read back
// into a group with the same files, flags and sharing, and well-formed XML.
#include <cstdlib>

#include "TabsTestEnv.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"

namespace {

using Lines = std::vector<std::string>;

class FileGroupSettingsTest : public LibraryFilesTest {};

// The settings text of group inside a "tab" element.
std::string SettingsText(const FileGroup& group) {
    XMLFileWriter writer(String8("STRING"));
    {
        XMLElementScope tab(writer, "tab");
        group.WriteSettings(writer);
    }
    const String8& text = writer.OutputText();
    return std::string(text.Text(), size_t(text.Length()));
}

// Reads every "file" element of the "tab" element of text into group.
void ReadSettings(const std::string& text, FileGroup& group) {
    XMLReader reader(text.c_str());
    while (reader.NextElement(nullptr)) {
        if (!reader.IsElement("tab")) continue;
        while (reader.NextElement("tab"))
            if (reader.IsElement("file")) group.ReadSettings(reader);
    }
}

TEST_F(FileGroupSettingsTest, FilesAreWrittenAndReadBack) {
    RecordingObserver observer("o");
    RecordingObserver otherObserver("p");
    FileGroup group(store.get());
    group.SetObserver(&observer);
    FileGroup other(store.get());
    other.SetObserver(&otherObserver);
    const std::string inDocuments = WriteFile("documents/games/mine & yours.sgf", CollectionText(1));
    const std::string elsewhere = WriteFile("elsewhere/<pro>.sgf", CollectionText(2));
    const std::string disabled = WriteFile("off.sgf", CollectionText(1));
    const std::string failed = WriteFile("failed.sgf", "no games");
    const int doc = group.OpenFile(String8(inDocuments.c_str()), nullptr, false);
    const int shared = group.OpenFile(String8(elsewhere.c_str()), nullptr, false);
    other.AddFile(shared, nullptr, false, true);
    const int off = group.OpenFile(String8(disabled.c_str()), nullptr, false);
    store->GetFile(off)->SetEnabled(false);
    const int bad = store->AddFile(String8(failed.c_str()), true);
    group.AddFile(bad, nullptr, false, false);
    (void)store->LoadFile(bad, nullptr, false);
    group.StoreGames({NewGame("untitled")}, -1, nullptr);
    ASSERT_EQ(group.Count(), 5);

    const std::string text = SettingsText(group);
    EXPECT_NE(text.find("<file>^/games/mine &amp; yours.sgf</file>"), std::string::npos) << text;
    EXPECT_NE(text.find("<file multiple=\"1\">" + std::string(Path("elsewhere/&lt;pro&gt;.sgf")) + "</file>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<file enabled=\"0\">" + disabled + "</file>"), std::string::npos) << text;
    EXPECT_EQ(text.find("failed.sgf"), std::string::npos);
    size_t elements = 0;
    for (size_t at = text.find("<file"); at != std::string::npos; at = text.find("<file", at + 1)) ++elements;
    EXPECT_EQ(elements, 3u);
    ASSERT_TRUE(WriteWholeFile(Path("settings.xml"), text));
    EXPECT_EQ(std::system(("xmllint --noout '" + Path("settings.xml") + "'").c_str()), 0);

    // Read back into a new group beside the old ones: the shared file is reused, the others
    // are new records; nothing is loaded yet.
    FileGroup restored(store.get());
    RecordingObserver restoredObserver("r");
    restored.SetObserver(&restoredObserver);
    ReadSettings(text, restored);
    ASSERT_EQ(restored.Count(), 3);
    EXPECT_NE(restored.Files().At(0), doc);
    EXPECT_EQ(std::string(store->GetFile(restored.Files().At(0))->path.Text()), inDocuments);
    EXPECT_EQ(restored.Files().At(1), shared);
    EXPECT_NE(restored.Files().At(2), off);
    EXPECT_FALSE(store->GetFile(restored.Files().At(2))->enabled);
    EXPECT_FALSE(store->GetFile(restored.Files().At(0))->loaded);
    EXPECT_TRUE(restoredObserver.log.size() <= 1u);  // only the loaded shared file says so
    ASSERT_TRUE(restored.LoadFiles(nullptr));
    EXPECT_EQ(store->GetFile(restored.Files().At(0))->GameCount(), 1);
}

// "multiple" reuses a file only when its path is exactly the same.
TEST_F(FileGroupSettingsTest, MultipleReusesOnlyTheSamePath) {
    const std::string path = WriteFile("Game.sgf", CollectionText(1));
    const int open = store->AddFile(String8(path.c_str()), true);
    const std::string other = Path("game.sgf");
    FileGroup group(store.get());
    ReadSettings("<tab><file multiple=\"1\">" + other + "</file><file multiple=\"1\">" + path +
                     "</file><file>" + path + "</file><file></file></tab>",
                 group);
    ASSERT_EQ(group.Count(), 3);
    EXPECT_NE(group.Files().At(0), open);
    EXPECT_EQ(group.Files().At(1), open);
    EXPECT_NE(group.Files().At(2), open);  // not shared: always a record of its own
}

}  // namespace
