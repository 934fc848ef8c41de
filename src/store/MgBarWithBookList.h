// MgBarWithBookList: the content of the library window. It builds the list of books for the
// mode (the store: the catalogue's enabled books; the library: those of them the account owns,
// option BooksBought, both in catalogue order) and shows it in a cover grid filling the view.
// The mode is option BookInStore; a finished synchronisation that changed the books (or that
// failed) rebuilds the list. An empty grid says why it is empty: the store not reached, its
// books not come yet, or no book bought. Main thread.
#pragma once

#include <string>
#include <vector>

#include "shell/LibraryContentView.h"

class FoliansGridView;
class NSUILabel;

class MgBarWithBookList : public LibraryContentView {
  public:
    static constexpr double kMinWidth = 320;
    static constexpr double kMinHeight = 400;

    explicit MgBarWithBookList(const ViewRect& frame);
    ~MgBarWithBookList() override;

    void SwitchToStore(bool store) override;
    void RefreshState() override;
    int SelectedSegmentForCmd(int cmd) const override;

    bool IsInStore() const { return m_isInStore; }
    // The SKUs shown, in order.
    std::vector<std::string> Titles() const;
    FoliansGridView& Grid() const { return *m_grid; }
    // What the empty grid says (why there are no books); empty while books are shown.
    std::string EmptyNote() const;

    // The SKUs of the account: the comma-separated text of option BooksBought, blanks trimmed.
    static std::vector<std::string> BoughtSkus();

  protected:
    void layout() override;

  private:
    void updateEmptyNote();

    FoliansGridView* m_grid = nullptr;  // owned as the subview
    NSUILabel* m_emptyNote = nullptr;   // subview over the grid: why it is empty
    bool m_isInStore = false;
    int m_syncObserver = 0;             // token of the synchronisation notice
};
