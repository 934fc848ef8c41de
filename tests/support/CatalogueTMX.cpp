#include "support/CatalogueTMX.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

bool FileExists(const std::string& path) {
    return std::ifstream(path).good();
}

// Whether a program is on the PATH.
bool HasTool(const std::string& name) {
    const std::string command = "command -v " + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// The text of a PO string literal line: the part between the quotes, with escapes decoded.
std::string DecodeQuoted(const std::string& line) {
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    std::string out;
    if (open == std::string::npos || close <= open) return out;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            c = line[++i];
            switch (c) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case 'r':
                    c = '\r';
                    break;
                default:
                    break;  // \" and \\ stand for themselves
            }
        }
        out.push_back(c);
    }
    return out;
}

// Reads the singular msgid/msgstr pairs of a PO file (no contexts, no plurals, no header).
std::vector<CataloguePair> ReadPairs(const std::string& poPath) {
    std::vector<CataloguePair> pairs;
    std::ifstream in(poPath);
    std::string line;
    std::string id;
    std::string str;
    std::string* current = nullptr;
    bool skip = false;
    const auto flush = [&] {
        if (!skip && !id.empty() && !str.empty()) pairs.push_back({id, str});
        id.clear();
        str.clear();
        current = nullptr;
        skip = false;
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgctxt", 0) == 0) {
            flush();
            skip = true;  // entries with a context may repeat a msgid: left out
        } else if (line.rfind("msgid_plural", 0) == 0 || line.rfind("msgstr[", 0) == 0) {
            skip = true;
            current = nullptr;
        } else if (line.rfind("msgid", 0) == 0) {
            if (current == &str) flush();
            current = &id;
            id = DecodeQuoted(line);
        } else if (line.rfind("msgstr", 0) == 0) {
            current = &str;
            str = DecodeQuoted(line);
        } else if (!line.empty() && line[0] == '"') {
            if (current != nullptr) *current += DecodeQuoted(line);
        } else if (line.empty()) {
            flush();
        }
    }
    flush();
    return pairs;
}

}  // namespace

std::string CatalogueMoPath(const std::string& locale, const std::string& domain) {
    return "/usr/share/locale/" + locale + "/LC_MESSAGES/" + domain + ".mo";
}

bool MakeCatalogueTMX(const std::string& locale, const std::string& domain,
                      const std::string& folder, CatalogueTMX& out, std::string& why) {
    const std::string mo = CatalogueMoPath(locale, domain);
    if (!FileExists(mo)) {
        why = "catalogue " + mo + " is not installed";
        return false;
    }
    for (const char* tool : {"msgunfmt", "po2tmx"}) {
        if (!HasTool(tool)) {
            why = std::string(tool) + " is not installed (scripts/install-deps.sh)";
            return false;
        }
    }
    const std::string po = folder + "/" + locale + "-" + domain + ".po";
    out.tmxPath = folder + "/" + locale + "-" + domain + ".tmx";
    const std::string unpack = "msgunfmt '" + mo + "' -o '" + po + "'";
    const std::string convert = "po2tmx --progress none -l " + locale + " -i '" + po + "' -o '" +
                                out.tmxPath + "' >/dev/null 2>&1";
    if (std::system(unpack.c_str()) != 0 || std::system(convert.c_str()) != 0 ||
        !FileExists(out.tmxPath)) {
        why = "converting " + mo + " failed";
        return false;
    }
    out.pairs = ReadPairs(po);
    if (out.pairs.empty()) {
        why = "no entries read from " + po;
        return false;
    }
    return true;
}

std::vector<CataloguePair> SampleOfPairs(const std::vector<CataloguePair>& pairs, int step,
                                         const std::string& exclude) {
    std::map<std::string, int> uses;
    for (const CataloguePair& pair : pairs) ++uses[pair.source];
    std::vector<CataloguePair> sample;
    int seen = 0;
    for (const CataloguePair& pair : pairs) {
        const bool blank = pair.source.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
        if (uses[pair.source] != 1 || blank || pair.source == pair.target ||
            pair.source.find_first_of(exclude) != std::string::npos ||
            pair.target.find_first_of(exclude) != std::string::npos) {
            continue;
        }
        if (seen++ % step == 0) sample.push_back(pair);
    }
    return sample;
}
