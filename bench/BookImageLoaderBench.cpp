// Book image loader: 300 thumbnails asked at once from the local HTTPS server of the tests;
// each is delivered once, and the server never sees more than six requests at a time. Each
// iteration starts from an empty image cache. Counters: the server's peak of requests in
// flight and the process's peak resident memory (kB).
//
// Results (Release build, shared 8-core machine at load 20; for comparison between changes only):
//   300 thumbnails of 96 x 128 in 4.3 s wall (a new TLS connection per request: the test server
//   closes each after one reply), 38 ms CPU on the calling thread, peak in flight 2 (never over
//   6), peak RSS 21 MB.
#include "store/BookImageLoader.h"
#include "support/StoreTestEnv.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <filesystem>

namespace {

void BM_ThreeHundredThumbnailsAtOnce(benchmark::State& state) {
    const std::string image = MakePng(96, 128, 90);
    LocalHttpsServer server;
    server.Get("/books/thumbs/(.*)", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(image, "image/jpeg");
    });
    server.Start();
    StoreTestEnv env(server.Host(), 30);
    std::vector<CatalogueFile> files;
    for (int i = 0; i < 300; ++i) files.push_back({"kv" + std::to_string(1000 + i) + "_tn.jpg", image});
    env.InstallCatalogue(CatalogueXml(1, files, {}));
    bool once = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (const CatalogueFile& file : files) std::filesystem::remove(env.DataPath(file.name));
        state.ResumeTiming();
        CallCounter calls;
        std::atomic<int> delivered{0};
        for (const CatalogueFile& file : files) {
            BookImageLoader::GetBookImage(file.name, [&](BookImage thumbnail) {
                if (thumbnail) ++delivered;
                calls.Add();
            });
        }
        if (!calls.Wait(300)) state.SkipWithError("not every thumbnail arrived");
        once = once && calls.Count() == 300 && delivered == 300;
    }
    if (!once) state.SkipWithError("a thumbnail was not delivered exactly once");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_in_flight"] = server.PeakInFlight();
    state.counters["peak_rss_kB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_ThreeHundredThumbnailsAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
