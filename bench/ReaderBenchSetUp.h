// The set-up shared by the book reader's benchmarks: the reader tests' environment (hooks,
// options, translations), the real text engine's fonts, 12-point text in one column.
#pragma once

#include <benchmark/benchmark.h>

#include "../tests/reader/ReaderTestEnvironment.h"
#include "foundation/Options.h"
#include "reader/CgBookView.h"
#include "reader/PangoTextLayout.h"

// False, the run skipped with the reason, when the DejaVu core fonts are missing.
inline bool ReaderBenchReady(benchmark::State& state) {
    EnsureReaderEnvironment();
    if (!PangoTextLayout::Available()) {
        state.SkipWithError("DejaVu core fonts are missing");
        return false;
    }
    Options::SetInt(kOptBookFontSize, 12);
    Options::SetInt(kOptBookNumColumns, 1);
    return true;
}
