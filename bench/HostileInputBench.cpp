// Reading hostile files: one game whose one comment is 1, 10 or 100 MB (plain, and with every
// byte escaped), a move list whose one word is 5 or 20 MB, and the compressed bomb (1 MB that
// would inflate to 1 GB). Reading must be linear: the time per MB stays flat across sizes. The
// bomb must be refused at once, with little memory.
//
// Counters: MB/s of input; for the bomb, the peak resident memory of the process (it runs
// first, so the peak is its own) and the bytes delivered before the refusal.
//
// Results (Release, a shared 8-core virtual machine at load 20 to 25, CPU time; before these
// changes a 40 MB comment took 216 s and a 20 MB word 3.5 s):
//   compressed bomb:        refused in 220 to 280 ms, 8 MB delivered, peak 40 to 48 MB;
//   plain comment, warm:    0.94 / 1.27 / 1.28 ms per MB at 1 / 10 / 100 MB (100 MB: 128 ms);
//   plain comment, fresh:   0.9 ms per MB at 1 MB, 16 to 22 at 10 MB, 22 to 34 at 100 MB;
//   escaped comment, fresh: 1.4 to 2.3 ms per MB at 1 and 10 MB, 20 to 25 at 100 MB;
//   move-list word, fresh:  3 to 5 ms per MB at 5 MB, 23 to 26 at 20 MB.
// The fresh runs are dominated by the first touch of new memory, which costs about 7 ms per MB
// on this machine (a plain memset of fresh pages; 0.03 ms per MB once the pages are in use):
// reading a value touches it three times (the file, the value, the game's text), and blocks
// beyond the allocator's mapping threshold are new on every run. The warm runs, whose memory is
// kept by the allocator, show the reading itself: flat across sizes.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/FileStream.h"
#include "foundation/LineReader.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "support/CompressedBomb.h"
#include "tree/Property.h"

namespace {

void Setup() {
    static const bool ready = [] {
        static TextHooksLinux textHooks;
        Property::RegisterAll();
        Options::SetInt(98, 0x08000100);  // DefaultEncoding
        return true;
    }();
    (void)ready;
}

std::string TempPath(const char* name) {
    return "/tmp/folians-hostile-bench-" + std::to_string(::getpid()) + "-" + name;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Reads every game of the file at path; the number of games.
size_t ReadGames(const std::string& path) {
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    file.ReadGames(games, oldMarkup);
    return games.size();
}

void BM_RefuseCompressedBomb(benchmark::State& state) {
    Setup();
    const std::string path = TempPath("bomb.sgf");
    WriteFile(path,
              compressedbomb::DataFileOfRepeated("(;GM[1]FF[4]C[", 'a', int64_t{1} << 30, "])"));
    int64_t delivered = 0;
    for (auto _ : state) {
        FileStream stream(String8(path.c_str()), FileStream::kRead);
        String8 all;
        stream.ReadAll(all);
        delivered = all.Length();
        if (stream.Failure() != ReadFailure::kInflatesTooMuch) state.SkipWithError("not refused");
        benchmark::DoNotOptimize(ReadGames(path));
    }
    state.counters["peak_MB"] = PeakResidentMB();
    state.counters["delivered_MB"] = double(delivered) / (1 << 20);
    std::remove(path.c_str());
}
BENCHMARK(BM_RefuseCompressedBomb)->Unit(benchmark::kMillisecond)->Iterations(3);

// One game with a comment of state.range(0) MB; with escaped set, every other byte is a '\'.
void ReadComment(benchmark::State& state, bool escaped) {
    Setup();
    const int64_t size = state.range(0) << 20;
    std::string body;
    body.reserve(size_t(size));
    if (escaped) {
        for (int64_t i = 0; i < size / 2; ++i) body += i % 5 == 0 ? "\\]" : "\\x";
    } else {
        body.assign(size_t(size), 'a');
        for (int64_t i = 1000; i < size; i += 1000) body[size_t(i)] = '\n';  // a few breaks
    }
    const std::string path = TempPath("comment.sgf");
    WriteFile(path, "(;GM[1]FF[4]SZ[19]C[" + body + "];B[pd])");
    for (auto _ : state) {
        if (ReadGames(path) != 1) state.SkipWithError("game not read");
    }
    state.SetBytesProcessed(state.iterations() * size);
    std::remove(path.c_str());
}

void BM_ReadPlainComment(benchmark::State& state) {
    ReadComment(state, false);
}
BENCHMARK(BM_ReadPlainComment)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadEscapedComment(benchmark::State& state) {
    ReadComment(state, true);
}
BENCHMARK(BM_ReadEscapedComment)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A move list of one line holding one word of state.range(0) MB, read line by line and split
// into words as the command-line program does.
void BM_ReadMoveListWord(benchmark::State& state) {
    const int64_t size = state.range(0) << 20;
    const std::string path = TempPath("moves.txt");
    WriteFile(path, "B R16 W " + std::string(size_t(size), 'q') + " D4\n");
    for (auto _ : state) {
        LineReader reader{String8(path.c_str())};
        String8 line = reader.Line();
        int pos = 0;
        String8 word;
        int words = 0;
        while (line.NextToken(pos, word)) ++words;
        if (words != 5) state.SkipWithError("words not read");
    }
    state.SetBytesProcessed(state.iterations() * size);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadMoveListWord)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The plain comment again with memory that is already in use by the process: the allocator
// keeps freed blocks (no fresh mappings) and one untimed read comes first. What is left is the
// reading itself, without the cost of the system handing out new pages. Registered last: the
// allocator settings stay for the rest of the process.
void BM_ReadPlainCommentWarm(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    Setup();
    const int64_t size = state.range(0) << 20;
    std::string body(size_t(size), 'a');
    for (int64_t i = 1000; i < size; i += 1000) body[size_t(i)] = '\n';
    const std::string path = TempPath("warm.sgf");
    WriteFile(path, "(;GM[1]FF[4]SZ[19]C[" + body + "];B[pd])");
    (void)ReadGames(path);
    for (auto _ : state) {
        if (ReadGames(path) != 1) state.SkipWithError("game not read");
    }
    state.SetBytesProcessed(state.iterations() * size);
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadPlainCommentWarm)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
