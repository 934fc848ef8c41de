// Game files in many text encodings, decoded by the encoding their CA property names.
#include "platform/TextEncodings.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The value of the first CA property of an SGF text; empty when there is none.
std::string CharsetOf(const std::string& sgf) {
    size_t at = sgf.find("CA[");
    if (at == std::string::npos) return std::string();
    size_t end = sgf.find(']', at);
    return end == std::string::npos ? std::string() : sgf.substr(at + 3, end - at - 3);
}

TEST(EncodingCorpus, EveryNamedCharsetDecodesItsFile) {
    const std::filesystem::path folder =
        std::filesystem::path(FOLIANS_CORPUS_DIR) / "sgf-encodings";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "corpus folder missing: " << folder;
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("encoding-", 0) != 0) continue;
        const std::string bytes = ReadWholeFile(entry.path().string());
        const std::string charset = CharsetOf(bytes);
        if (charset.empty()) continue;  // the UTF-16 files name none in a readable form
        SCOPED_TRACE(name + " CA[" + charset + "]");
        const int32_t encoding = EncodingFromCharsetName(charset.c_str());
        if (charset != "UTF-8") { EXPECT_NE(encoding, kEncodingUTF8); }
        std::string utf8;
        ASSERT_TRUE(ConvertBytesToUTF8(bytes.data(), bytes.size(), encoding, utf8));
        EXPECT_NE(utf8.find("(;"), std::string::npos);
        EXPECT_NE(utf8.find("CA[" + charset + "]"), std::string::npos);
        ++decoded;
    }
    EXPECT_GE(decoded, 15);
}

}  // namespace
