#include "foundation/DocumentOpener.h"

namespace {

DocumentOpener* gOpener = nullptr;  // the installed opener; main thread only

}  // namespace

DocumentOpener* DocumentOpener::Installed() { return gOpener; }

void DocumentOpener::Install(DocumentOpener* opener) { gOpener = opener; }
