// Fuzz target of the SGF reader: any bytes are read as a game file; every game read is written
// and the text written is read again, which must give the same number of games and nodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "tree/Property.h"

namespace {

bool Setup() {
    static TextHooksLinux textHooks;
    Property::RegisterAll();
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    {
        GameFile file(text.c_str());
        file.ReadGames(games, oldMarkup);
    }
    GameFile out(String8("STRING"), FileStream::kWrite, false);
    for (SgfTree& game : games) out.WriteGame(game, 0, false, true);
    out.Stream().Flush(true);
    const String8 written = out.Stream().OutputText();
    std::vector<SgfTree> again;
    GameFile reread(written.Text());
    reread.ReadGames(again, oldMarkup);
    if (again.size() != games.size()) std::abort();
    for (size_t i = 0; i < games.size(); ++i) {
        if (again[i].NumNodes() != games[i].NumNodes()) std::abort();
    }
    return 0;
}
