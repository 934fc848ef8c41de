// Texts in other encodings come out as the UTF-8 that iconv makes of the same file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTestEnv.h"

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

}  // namespace
