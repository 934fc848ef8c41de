// Translation memories that nobody on this project wrote: a gettext catalogue of an installed
// Debian package, turned back into PO text (msgunfmt) and converted to TMX (po2tmx). Tests read
// the TMX file and compare what they got with the PO pairs.
#pragma once

#include <string>
#include <vector>

struct CataloguePair {
    std::string source;  // msgid
    std::string target;  // msgstr
};

struct CatalogueTMX {
    std::string tmxPath;               // the converted file
    std::vector<CataloguePair> pairs;  // singular, translated entries of the catalogue, in order
};

// Path of the compiled catalogue of a locale ("ja", "zh_TW") and domain ("iso_3166-1").
std::string CatalogueMoPath(const std::string& locale, const std::string& domain);

// Converts the catalogue into folder/<locale>-<domain>.tmx with the target language tag
// locale. False, with why filled, when the catalogue or a tool is missing or a step fails.
bool MakeCatalogueTMX(const std::string& locale, const std::string& domain,
                      const std::string& folder, CatalogueTMX& out, std::string& why);

// The pairs whose msgid occurs once, is not blank and holds none of the bytes in exclude, and
// whose msgstr differs from it; every step-th of them.
std::vector<CataloguePair> SampleOfPairs(const std::vector<CataloguePair>& pairs, int step,
                                         const std::string& exclude);
