// The local book server for the library window's Xvfb test. It serves a catalogue of four books
// with thumbnails (kv0003's wider than high) and the sample of kv0001 only, writes that
// catalogue as DATA/books.plist, prints "host HOST" and "ca PATH", then prints every request's
// kind as it arrives until its standard input closes.
//
//   book_server_demo DATA
#include <cstdio>
#include <fstream>
#include <string>

#include <poll.h>
#include <unistd.h>

#include "support/FakeBookServer.h"
#include "support/LocalHttpsServer.h"
#include "support/StoreTestEnv.h"

namespace {

std::string Book(const std::string& sku, const std::string& title) {
    return BookDict({{"SKU", PlistString(sku)}, {"Title", PlistString(title)}, {"Enabled", "<integer>1</integer>"}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: book_server_demo DATA\n");
        return 2;
    }
    const std::string data = argv[1];
    // More than the 1000 bytes of an error text.
    std::string sample = "::book\n";
    for (int i = 0; i < 40; ++i) sample += "A line of the sample of the first book of the test store.\n";
    const std::vector<std::pair<std::string, std::string>> thumbs = {
        {"kv0001_tn.jpg", MakePng(160, 240, 40)},
        {"kv0002_tn.jpg", MakePng(160, 240, 90)},
        {"kv0003_tn.jpg", MakePng(480, 240, 140)},
        {"kv0004_tn.jpg", MakePng(160, 240, 190)},
    };
    std::vector<CatalogueFile> files;
    for (const auto& [name, bytes] : thumbs) files.push_back({name, bytes});
    files.push_back({"kv0001_sample.folian", sample});
    files.push_back({"kv0002_sample.folian", sample});  // listed, never served
    const std::string catalogue = CatalogueXml(
        1, files, {Book("kv0001", "One"), Book("kv0002", "Two"), Book("kv0003", "Three"), Book("kv0004", "Four")});
    std::ofstream(data + "/books.plist", std::ios::binary) << catalogue;
    FakeBookServer server;
    server.Set([&](BookServerBehaviour& b) {
        b.catalogue = catalogue;
        for (const auto& [name, bytes] : thumbs) b.images[name] = bytes;
        b.samples = {{"kv0001", sample}};
    });
    std::printf("host %s\nca %s\n", server.Host().c_str(), LocalHttpsServer::CaBundlePath().c_str());
    std::fflush(stdout);
    size_t told = 0;
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 100) > 0) {
            char byte;
            if (read(STDIN_FILENO, &byte, 1) <= 0) break;
        }
        const std::vector<std::string> kinds = server.Kinds();
        for (; told < kinds.size(); ++told) std::printf("request %s\n", kinds[told].c_str());
        std::fflush(stdout);
    }
    return 0;
}
