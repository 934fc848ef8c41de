// A hand-made translation file for the translation tools' tests, with its statistics worked out
// by hand, and a test fixture that writes it into a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/String8.h"
#include "support/ScratchFolder.h"
#include "support/ShortLanguages.h"

namespace translationfixture {

constexpr int kNote = 0, kIt = 16, kRu = 25;

// English texts: ids 1 2 3 5 376 3068 3600 3602 3603 3700 4000 (11).
// German: 1 2 3 3068 3602 3700 4000 4100 (8; 3602 holds a missing-text marker, 4100 has no
// English). Japanese 1 3600; French 3 3603 (3603 a "TODO: " text); Italian 3068 3700;
// Russian 376; Korean 3700; both Chinese 3600. One note, on id 1.
inline const char* const kTranslationsTMX =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tmx version=\"1.4\">\n<header creationtool=\"hand\" srclang=\"en\"/>\n<body>\n"
    "<tu tuid=\"1\"><tuv xml:lang=\"en\"><seg>Open</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Öffnen</seg></tuv><tuv xml:lang=\"ja\"><seg>開く</seg></tuv>"
    "<note>Menu item</note></tu>\n"
    "<tu tuid=\"2\"><tuv xml:lang=\"en\"><seg>Save the game record</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Partie speichern</seg></tuv></tu>\n"
    "<tu tuid=\"3\"><tuv xml:lang=\"en\"><seg>Black to play &lt;b&gt;now&lt;/b&gt;</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Schwarz am Zug &lt;b&gt;jetzt&lt;/b&gt;</seg></tuv>"
    "<tuv xml:lang=\"fr\"><seg>Noir joue &lt;i&gt;maintenant&lt;/i&gt;</seg></tuv></tu>\n"
    "<tu tuid=\"5\"><tuv xml:lang=\"en\"><seg>Count of moves</seg></tuv></tu>\n"
    "<tu tuid=\"376\"><tuv xml:lang=\"en\"><seg>Problem</seg></tuv>"
    "<tuv xml:lang=\"ru\"><seg>Задача</seg></tuv></tu>\n"
    "<tu tuid=\"3068\"><tuv xml:lang=\"en\"><seg>White to play</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Weiß am Zug</seg></tuv>"
    "<tuv xml:lang=\"it\"><seg>Muove il bianco</seg></tuv></tu>\n"
    "<tu tuid=\"3600\"><tuv xml:lang=\"en\"><seg>Tesuji</seg></tuv>"
    "<tuv xml:lang=\"ja\"><seg>手筋</seg></tuv><tuv xml:lang=\"zh-cn\"><seg>手筋</seg></tuv>"
    "<tuv xml:lang=\"zh-tw\"><seg>手筋</seg></tuv></tu>\n"
    "<tu tuid=\"3602\"><tuv xml:lang=\"en\"><seg>Atari</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>TODO: 3602</seg></tuv></tu>\n"
    "<tu tuid=\"3603\"><tuv xml:lang=\"en\"><seg>Snapback</seg></tuv>"
    "<tuv xml:lang=\"fr\"><seg>TODO: translate</seg></tuv></tu>\n"
    "<tu tuid=\"3700\"><tuv xml:lang=\"en\"><seg>Ko</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Ko</seg></tuv><tuv xml:lang=\"ko\"><seg>패</seg></tuv>"
    "<tuv xml:lang=\"it\"><seg>Ko</seg></tuv></tu>\n"
    "<tu tuid=\"4000\"><tuv xml:lang=\"en\"><seg>Only in the library</seg></tuv>"
    "<tuv xml:lang=\"de\"><seg>Nur in der Bibliothek</seg></tuv></tu>\n"
    "<tu tuid=\"4100\"><tuv xml:lang=\"de\"><seg>Ohne Englisch</seg></tuv></tu>\n"
    "</body>\n</tmx>\n";

class TranslationToolsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(WriteFile("translations.tmx", kTranslationsTMX)); }
    // Writes text into the scratch folder as name.
    bool WriteFile(const std::string& name, const std::string& text) {
        return WriteWholeFile(m_folder.Path(name), text);
    }
    String8 PathOf(const std::string& name) const { return String8(m_folder.Path(name).c_str()); }
    String8 FixturePath() const { return PathOf("translations.tmx"); }

    ScratchFolder m_folder;
};

}  // namespace translationfixture
