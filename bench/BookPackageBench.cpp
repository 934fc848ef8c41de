// Reading book packages whose pictures are large: one 7000 x 7000 picture of one bit a pixel
// (about 6 KB), alone and twenty times under the same name, as the same bytes and as twenty
// pictures whose data's checksum is broken (each fails once decoded).
// Goal: twenty copies take at most 1.5 times one.
//
// Results (Release, the shared machine, see the commit that added this file for the figures
// before): Copies/1 about one decode; Copies/20 and Broken/20 within 1.5 times it.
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
