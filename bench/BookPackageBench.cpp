// Reading book packages whose pictures are large: one 7000 x 7000 picture of one bit a pixel
// (about 6 KB), alone and twenty times under the same name, as the same bytes and as twenty
// pictures whose data's checksum is broken (each fails once decoded).
// Goal: twenty copies take at most 1.5 times one.
//
// Results (Release, one core of the shared machine, load 12 to 13, 3 iterations):
//   Copies/1 3,435 ms, Copies/20 3,689 ms (1.07 times); Broken/1 1,674 ms, Broken/20 1,710 ms
//   (1.02 times).
// Before, each copy was decoded in full (a failed or replaced picture gave its pixels back to
// the budget); the program at 27dde95 on the command line (`folians pkg.folianz`, taskset to one
// core, same load): one copy 3.45 s, twenty 64.1 s (18.6 times); now 3.73 s and 4.02 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/String8.h"
#include "shell/BookPackage.h"
#include "shell/PngBytes.h"
#include "shell/ZipEntry.h"

namespace {

std::string Picture(int copy, bool broken) {
    std::string png = Png(7000, 7000, 0, 0, 1);
    png.insert(8 + 25, pngbytes::Chunk("tEXt", std::string("Comment\0copy ", 13) +
                                                   std::to_string(copy)));
    if (broken) png[png.size() - 13] ^= 1;  // the data's checksum, before the last chunk
    return png;
}

void ReadPackage(benchmark::State& state, bool broken) {
    std::vector<ZipEntry> entries = {{"book.folian", "::book\n\nA paragraph.\n"}};
    for (int i = 0; i < state.range(0); ++i)
        entries.push_back({"pic.png", Picture(broken ? i : 0, broken)});
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("folians-bench-" + std::to_string(getpid()) + ".folianz"))
                                 .string();
    if (!WriteZip(path, entries)) state.SkipWithError("the package was not written");
    for (auto _ : state) {
        BookPackage<String8> package(
            [](const String8& source) { return std::make_unique<String8>(source); });
        benchmark::DoNotOptimize(package.ReadBookFromPackageAt(path));
    }
    std::filesystem::remove(path);
}

void BM_PackageCopies(benchmark::State& state) {
    ReadPackage(state, false);
}
BENCHMARK(BM_PackageCopies)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackageBroken(benchmark::State& state) {
    ReadPackage(state, true);
}
BENCHMARK(BM_PackageBroken)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
