#include "support/StoreTestEnv.h"

#include "platform/DirectoryLocations.h"
#include "store/BookImageLoader.h"
#include "store/BookLoader.h"
#include "store/LocalFileChecksums.h"
#include "store/BookPropertyDict.h"
#include "store/Checksum.h"
#include "store/StoreConfig.h"

#include <zlib.h>

std::string PlistString(const std::string& text) {
    std::string out = "<string>";
    for (const char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out + "</string>";
}

std::string BookDict(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "<dict>";
    for (const auto& [key, value] : members) out += "<key>" + key + "</key>" + value;
    return out + "</dict>";
}

std::string CatalogueXml(long revision, const std::vector<CatalogueFile>& files,
                         const std::vector<std::string>& books) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>"
        "<key>Revision</key><integer>" + std::to_string(revision) + "</integer><key>Files</key><array>";
    for (const CatalogueFile& file : files) {
        out += BookDict({{"Name", PlistString(file.name)},
                         {"Length", "<integer>" + std::to_string(file.bytes.size()) + "</integer>"},
                         {"Sha", PlistString(ComputeShaOfData(file.bytes))}});
    }
    out += "</array><key>Books</key><array>";
    for (const std::string& book : books) out += book;
    return out + "</array></dict>\n</plist>\n";
}

namespace {

void PutBig32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBig32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
}

}  // namespace

std::string MakePng(unsigned width, unsigned height, unsigned char grey) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, width);
    PutBig32(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale, no interlace
    PutChunk(png, "IHDR", header);
    std::string raw;
    for (unsigned y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        raw += std::string(width, static_cast<char>(grey));
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

void StoreTestEnv::SetTimeout(int seconds) {
    StoreConfig config = CurrentStoreConfig();
    config.timeoutSeconds = seconds;
    SetStoreConfig(config);
}

StoreTestEnv::StoreTestEnv(const std::string& host, int timeoutSeconds) {
    const std::string data = m_data.Path("");
    const std::string bundle = m_bundle.Path("");
    SetStoreDirectories(data.substr(0, data.size() - 1), bundle.substr(0, bundle.size() - 1));
    StoreConfig config;
    config.bookHost = host;
    config.webHost = host;
    config.secondApiHost = host;
    config.caBundle = LocalHttpsServer::CaBundlePath();
    config.timeoutSeconds = timeoutSeconds;
    SetStoreConfig(config);
    BookPropertyDict::Forget();
    BookImageLoader::ResetFailedImages();
    BookLoader::ResetFailedBookFiles();
    LocalFileChecksums::Forget();
}

StoreTestEnv::~StoreTestEnv() {
    // Open requests end first, with their handlers: a download still running would otherwise
    // finish into the next test's folders and catalogue, and that test's requests for the same
    // name would join it instead of asking their own server.
    StoreHttpClient().CancelAll();
    SetStoreDirectories("", "");
    BookPropertyDict::Forget();
    BookImageLoader::ResetFailedImages();
    BookLoader::ResetFailedBookFiles();
    LocalFileChecksums::Forget();
}

void StoreTestEnv::InstallCatalogue(const std::string& xml) {
    FILE* file = std::fopen(DataPath("books.plist").c_str(), "wb");
    std::fwrite(xml.data(), 1, xml.size(), file);
    std::fclose(file);
    BookPropertyDict::ReloadFromLocalFile();
}
