// Texts in other encodings come out as the UTF-8 that iconv makes of the same file; without
// their CA the same files lose no byte through a read and a write, carry the warning when their
// texts are not UTF-8, and read right with option DefaultEncoding set to their encoding.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "game/TextEncodingWarning.h"
#include "platform/TextEncodings.h"
#include "support/ScratchFolder.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

// The file converted by the iconv program from charset to UTF-8; empty when that fails.
std::string IconvFile(const std::string& path, const std::string& charset) {
    const std::string command = "iconv -f '" + charset + "' -t UTF-8 '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::string();
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    return pclose(pipe) == 0 ? out : std::string();
}

// The charset the file names in its first CA; for the UTF-16 files, the form iconv needs.
std::string CharsetOf(const std::string& name, const std::string& bytes) {
    if (name.find("utf16-withbom") != std::string::npos) return "UTF-16";
    if (name.find("utf16-nobom") != std::string::npos) return "UTF-16BE";
    const size_t at = bytes.find("CA[");
    if (at == std::string::npos) return std::string();
    return bytes.substr(at + 3, bytes.find(']', at) - at - 3);
}

TEST(SgfEncoding, TextsMatchWhatIconvMakesOfTheFile) {
    const fs::path folder = fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings";
    if (!fs::is_directory(folder)) GTEST_SKIP() << "corpus folder missing: " << folder;
    if (std::system("iconv --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no iconv program";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("encoding-", 0) != 0) continue;
        const std::string path = entry.path().string();
        const std::string bytes = ReadFileBytes(path);
        const std::string charset = CharsetOf(name, bytes);
        std::string utf8 = IconvFile(path, charset);
        ASSERT_FALSE(utf8.empty()) << name << " " << charset;
        // The converted text says what it now is.
        if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
        const size_t ca = utf8.find("CA[");
        if (ca != std::string::npos) utf8.replace(ca, utf8.find(']', ca) - ca + 1, "CA[UTF-8]");

        EnsureGameEnvironment();
        GameFile file(String8(path.c_str()), FileStream::kRead, false);
        std::vector<SgfTree> ours;
        bool oldMarkup = false;
        file.ReadGames(ours, oldMarkup);
        const std::vector<SgfTree> reference = ReadSgfText(utf8);
        ASSERT_EQ(ours.size(), 1u) << name;
        ASSERT_EQ(reference.size(), 1u) << name;
        EXPECT_EQ(TreeDifference(ours[0], reference[0], "CA"), "") << name;
        EXPECT_TRUE(ours[0].HasNonAscii()) << name << ": the test text should hold non-ASCII";
        ++compared;
    }
    EXPECT_GE(compared, 19);
}

bool IsUtf16(const std::string& name) {
    return name.find("utf16") != std::string::npos;
}

// The file's text as SGF sees it: the UTF-16 files (both big-endian) decoded to UTF-8, a UTF-8
// byte order mark dropped, any other file as its bytes.
std::string ReadableText(const std::string& name, const std::string& bytes) {
    std::string text = bytes;
    if (IsUtf16(name)) {
        const int32_t encoding = EncodingFromCharsetName(
            name.find("withbom") != std::string::npos ? "UTF-16" : "UTF-16BE");
        EXPECT_TRUE(ConvertBytesToUTF8(bytes.data(), bytes.size(), encoding, text)) << name;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

// The file without its CA property (in UTF-16 too).
std::string WithoutCharset(const std::string& name, const std::string& bytes) {
    const bool wide = IsUtf16(name);
    const auto unit = [wide](char c) {
        return wide ? std::string(1, '\0') + c : std::string(1, c);
    };
    const size_t at = bytes.find(unit('C') + unit('A') + unit('['));
    EXPECT_NE(at, std::string::npos) << name;
    if (at == std::string::npos) return bytes;
    const size_t close = bytes.find(unit(']'), at);
    return bytes.substr(0, at) + bytes.substr(close + unit(']').size());
}

// The value of the first CA in text; empty when there is none.
std::string CharsetIn(const std::string& text) {
    const size_t at = text.find("CA[");
    return at == std::string::npos ? std::string()
                                   : text.substr(at + 3, text.find(']', at) - at - 3);
}

// The values of every C property of an SGF text, escapes resolved, in file order.
std::vector<std::string> Comments(const std::string& text) {
    std::vector<std::string> values;
    for (size_t at = text.find("C["); at != std::string::npos; at = text.find("C[", at + 2)) {
        if (at > 0 && text[at - 1] >= 'A' && text[at - 1] <= 'Z') continue;  // GC, ...
        std::string value;
        size_t i = at + 2;
        for (; i < text.size() && text[i] != ']'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            value.push_back(text[i]);
        }
        values.push_back(value);
        at = i;
    }
    return values;
}

void ReadFile(const std::string& path, OwnedRoots& roots) {
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    ReadRoots(file, roots);
}

// The comments of the game tree in the order of its nodes.
std::vector<std::string> TreeComments(Node* root) {
    std::vector<std::string> values;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) {
        String8 text;
        if (Node::GetText(n, prop::comment, text))
            values.emplace_back(text.Text(), size_t(text.Length()));
    }
    return values;
}

// Calls check with the name, bytes and readable text of each encoding file; false when the
// corpus is missing.
template <typename Check>
bool ForEachEncodingFile(Check check) {
    const fs::path folder = fs::path(FOLIANS_CORPUS_DIR) / "sgf-encodings";
    if (!fs::is_directory(folder)) return false;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("encoding-", 0) == 0)
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths.size(), 19u);
    for (const fs::path& path : paths) {
        const std::string name = path.filename().string();
        const std::string bytes = ReadFileBytes(path.string());
        SCOPED_TRACE(name);
        check(name, bytes, ReadableText(name, bytes));
    }
    return true;
}

TEST(SgfEncoding, WithoutTheirCharsetTheFilesLoseNoByte) {
    ScratchFolder scratch;
    int warned = 0;
    const bool found = ForEachEncodingFile(
        [&](const std::string& name, const std::string& bytes, const std::string& text) {
            const std::string path = scratch.Path(name);
            ASSERT_TRUE(WriteWholeFile(path, WithoutCharset(name, bytes)));
            const std::string expected = WithoutCharset("", text);
            const bool utf8 = String8(expected.c_str()).IsValidUTF8();
            OwnedRoots roots;
            ReadFile(path, roots);
            ASSERT_EQ(roots.list.size(), 1u);
            String8 warning;
            EXPECT_EQ(TextEncodingWarning(roots.list[0], warning), !utf8);
            if (!utf8) ++warned;

            const std::string written = WriteRootText(roots.list[0]);
            EXPECT_EQ(Comments(written), Comments(expected));
            // A charset is named only over UTF-8, and then only when a text needs it.
            EXPECT_EQ(CharsetIn(written),
                      utf8 && String8(expected.c_str()).HasNonAscii() ? "UTF-8" : "");

            // Read again: the same bytes, the same warning.
            const std::string again = scratch.Path("again-" + name);
            ASSERT_TRUE(WriteWholeFile(again, written));
            OwnedRoots second;
            ReadFile(again, second);
            ASSERT_EQ(second.list.size(), 1u);
            EXPECT_EQ(WriteRootText(second.list[0]), written);
            EXPECT_EQ(TextEncodingWarning(second.list[0], warning), !utf8);
        });
    if (!found) GTEST_SKIP() << "corpus folder missing";
    // Every file but the UTF-8 and UTF-16 ones and the 7-bit ISO-2022-JP one.
    EXPECT_EQ(warned, 14);
}

TEST(SgfEncoding, DefaultEncodingReadsTheFilesWithoutCharsetAsWithIt) {
    ScratchFolder scratch;
    const bool found = ForEachEncodingFile([&](const std::string& name, const std::string& bytes,
                                               const std::string& text) {
        const std::string charset = CharsetIn(text);
        ASSERT_FALSE(charset.empty());
        const std::string original = scratch.Path(name);
        const std::string stripped = scratch.Path("no-ca-" + name);
        ASSERT_TRUE(WriteWholeFile(original, bytes));
        ASSERT_TRUE(WriteWholeFile(stripped, WithoutCharset(name, bytes)));
        OwnedRoots withCharset;
        ReadFile(original, withCharset);
        OwnedRoots withDefault;
        {
            ScopedOption encoding(kOptDefaultEncoding, EncodingFromCharsetName(charset.c_str()));
            ReadFile(stripped, withDefault);
        }
        ASSERT_EQ(withCharset.list.size(), 1u);
        ASSERT_EQ(withDefault.list.size(), 1u);
        const std::vector<std::string> comments = TreeComments(withCharset.list[0]);
        EXPECT_EQ(TreeComments(withDefault.list[0]), comments);
        EXPECT_GE(comments.size(), 3u);
        String8 warning;
        EXPECT_FALSE(TextEncodingWarning(withDefault.list[0], warning));
        bool nonAscii = false;
        for (const std::string& c : comments)
            nonAscii = nonAscii || String8(c.c_str()).HasNonAscii();
        EXPECT_TRUE(nonAscii) << "the test text should hold non-ASCII";
    });
    if (!found) GTEST_SKIP() << "corpus folder missing";
}

}  // namespace
