#include "store/MgBarWithBookList.h"

#include <algorithm>

#include "foundation/Options.h"
#include "platform/NotificationCenter.h"
#include "shell/NSUILabel.h"
#include "store/BookList.h"
#include "store/DAvSyncBooks.h"
#include "store/FoliansGridView.h"
#include "store/LibraryOpening.h"

namespace {

constexpr int kCmdLibrary = 330;
constexpr int kCmdStore = 331;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

MgBarWithBookList::MgBarWithBookList(const ViewRect& frame) : LibraryContentView(frame) {
    m_isInStore = Options::GetInt(kOptBookInStore) != 0;
    auto grid = std::make_unique<FoliansGridView>(ViewRect{0, 0, frame.width, frame.height});
    m_grid = static_cast<FoliansGridView*>(addSubview(std::move(grid)));
    m_emptyNote = static_cast<NSUILabel*>(addSubview(std::make_unique<NSUILabel>(ViewRect{})));
    m_emptyNote->setTextAlignment(TextAlignment::kCenter);
    m_emptyNote->setFontSize(15, false);
    RefreshState();
    // The notice comes on the main queue; the view may be gone by then only if it forgot to
    // leave, which its destructor does.
    m_syncObserver = NotificationCenter::Default().AddObserver(
        kSyncBooksChangedNotification, [this](const std::string&, const void*) { RefreshState(); });
}

MgBarWithBookList::~MgBarWithBookList() { NotificationCenter::Default().RemoveObserver(m_syncObserver); }

std::vector<std::string> MgBarWithBookList::BoughtSkus() {
    std::vector<std::string> skus;
    if (Options::NumOptions() <= kOptBooksBought || !Options::IsText(kOptBooksBought)) return skus;
    String8 text;
    Options::GetTextCopy(kOptBooksBought, text);
    const std::string all(text.Text());
    size_t start = 0;
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos) comma = all.size();
        std::string sku = Trimmed(all.substr(start, comma - start));
        if (!sku.empty()) skus.push_back(std::move(sku));
        start = comma + 1;
    }
    return skus;
}

void MgBarWithBookList::RefreshState() {
    BookList store(true);
    store.GetBooksFromApp();
    if (m_isInStore) {
        m_grid->SetListOfBooks(store, true);
        updateEmptyNote();
        return;
    }
    const std::vector<std::string> bought = BoughtSkus();
    BookList library(false);
    for (int i = 0; i < store.Count(); ++i) {
        const std::string* sku = store.SkuAt(i);
        if (sku != nullptr && std::find(bought.begin(), bought.end(), *sku) != bought.end()) {
            library.AddBook(store.ArrayOfBooks()[size_t(i)], false);
        }
    }
    m_grid->SetListOfBooks(library, false);
    updateEmptyNote();
}

std::string MgBarWithBookList::EmptyNote() const {
    if (!m_grid->Titles().empty()) return {};
    if (DAvSyncBooks::Instance().SyncBooksState() == DAvSyncBooks::kFailed)
        return "The book store cannot be reached.";
    return m_isInStore ? "The store's books have not arrived yet." : "No books in your library yet.";
}

void MgBarWithBookList::updateEmptyNote() {
    const std::string note = EmptyNote();
    m_emptyNote->setText(note);
    m_emptyNote->setHidden(note.empty());
    layout();
}

void MgBarWithBookList::SwitchToStore(bool store) {
    Options::SetInt(kOptBookInStore, store ? 1 : 0);
    Options::SaveChangedOfAny();
    m_isInStore = store;
    RefreshState();
}

int MgBarWithBookList::SelectedSegmentForCmd(int cmd) const {
    if (cmd != kCmdLibrary && cmd != kCmdStore) return -1;
    return Options::GetInt(kOptBookInStore) != 0 ? 1 : 0;
}

std::vector<std::string> MgBarWithBookList::Titles() const { return m_grid->Titles(); }

void MgBarWithBookList::layout() {
    const ViewRect shown = bounds();
    (void)m_grid->setFrame(ViewRect{0, 0, shown.width, shown.height});
    (void)m_emptyNote->setFrame(ViewRect{20, shown.height / 2 - 40, std::max(0.0, shown.width - 40), 80});
}
