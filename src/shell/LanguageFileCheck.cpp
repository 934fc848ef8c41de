#include "shell/LanguageFileCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include "foundation/Language.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "foundation/VisibleText.h"

std::string LanguageFileProblem(const String8& path) {
    const std::string shown = "the program's texts could not be read from " +
                              QuotedText({path.Text(), size_t(path.Length())});
    struct stat info;
    if (stat(path.Text(), &info) != 0) return shown + " (missing)";
    if (!S_ISREG(info.st_mode)) return shown + " (not a file)";
    if (access(path.Text(), R_OK) != 0) return shown + " (not permitted)";
    const TranslationTable* table = GetTranslationTable();
    if (table != nullptr) {
        for (int id = 0; id < TranslationTable::kMaxStringIds; ++id) {
            if (table->HasText(id, kLanguageEnglish)) return std::string();
        }
    }
    return shown + " (damaged: no texts in it)";
}
