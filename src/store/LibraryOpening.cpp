#include "store/LibraryOpening.h"

#include <mutex>
#include <optional>

#include "foundation/AlertQueue.h"
#include "foundation/DocumentOpener.h"
#include "foundation/MainQueue.h"
#include "platform/ReachabilityProvider.h"
#include "store/BookLoader.h"
#include "store/DAvSyncBooks.h"
#include "store/Reachability.h"

namespace {

std::mutex gProviderMutex;
std::shared_ptr<ReachabilityProvider> gProvider;

std::shared_ptr<ReachabilityProvider> Provider() {
    std::lock_guard<std::mutex> lock(gProviderMutex);
    if (gProvider == nullptr) gProvider = MakeSystemReachabilityProvider();
    return gProvider;
}

}  // namespace

void SetLibraryReachabilityProvider(std::shared_ptr<ReachabilityProvider> provider) {
    std::lock_guard<std::mutex> lock(gProviderMutex);
    gProvider = std::move(provider);
}

void OpenBookOfLibrary(const std::string& sku, bool inStore) {
    if (inStore) {
        // The loader answers on the main queue, so the document opens on the main thread.
        BookLoader::Create(sku, "")->OpenLocalOrRemoteFileWithCompletionHandler(
            [](std::optional<std::string> path) {
                if (path.has_value()) {
                    if (DocumentOpener* opener = DocumentOpener::Installed()) opener->OpenDocument(*path);
                    return;
                }
                CanConnectToServerForThisApp(Provider(), [](bool reachable) {
                    MainQueue::Post([reachable] {
                        PostAlert(reachable ? kStrSampleNotLoaded : kStrServerNotReachable, kAlertInformational, true);
                    });
                });
            });
        return;
    }
    const std::string token(BookLoader::kNoRequestToken);
    if (BookLoader::Create(sku, token)->OpenLocalFile()) return;
    DAvSyncBooks::Instance().SyncBooksWithServer(true, [sku, token](bool success) {
        if (success) BookLoader::Create(sku, token)->OpenLocalFile();
    });
}
