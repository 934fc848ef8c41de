// Options: reads by index are plain table accesses, cheap enough for drawing and replay code;
// a setter that finds the value unchanged costs one comparison. Registration of the whole table
// reads every option from the settings store (here the Linux JSON store in a scratch folder).
//
// Results (Release build, empty settings store; for comparison between changes only):
//   BM_GetInt 1.5 ns, BM_SetIntUnchanged 1.3 ns, BM_RegisterOptions 10 us.
#include "foundation/Options.h"
#include "platform/FileHooksLinux.h"
#include "platform/SystemHooksLinux.h"
#include "platform/UIHooksHeadless.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Hooks over a scratch settings folder, removed afterwards.
struct BenchHooks {
    BenchHooks() : folder(MakeFolder()), system(folder), files(FoldersIn(folder)) {}
    ~BenchHooks() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "folians-bench-XXXXXX");
        return mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
    }
    static XdgFolders FoldersIn(const std::string& base) {
        XdgFolders f;
        f.settings = base;
        f.applicationSupport = base;
        f.documents = base;
        f.resources = base;
        f.temp = base;
        return f;
    }

    std::string folder;  // scratch settings folder
    SystemHooksLinux system;
    FileHooksLinux files;
    UIHooksHeadless ui;
    Options options;
};

void BM_GetInt(benchmark::State& state) {
    BenchHooks hooks;
    hooks.options.RegisterOptions();
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Options::GetInt(index));
        index = index == 268 ? 0 : index + 1;
    }
}
BENCHMARK(BM_GetInt);

void BM_SetIntUnchanged(benchmark::State& state) {
    BenchHooks hooks;
    hooks.options.RegisterOptions();
    for (auto _ : state) Options::SetInt(19, 20);
}
BENCHMARK(BM_SetIntUnchanged);

void BM_RegisterOptions(benchmark::State& state) {
    BenchHooks hooks;
    for (auto _ : state) {
        Options::UnregisterAll();
        hooks.options.RegisterOptions();
    }
}
BENCHMARK(BM_RegisterOptions);

}  // namespace
