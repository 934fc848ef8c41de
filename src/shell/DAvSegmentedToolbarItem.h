// A toolbar item holding a segmented control (several linked toggle buttons, one selected), and
// the window that owns it as the delegate that says which segment goes with the item's command.
// Toolkit-free: the window host shows the control and reports clicks into selectedSegment.
#pragma once

#include <cstdint>
#include <memory>

class DAvSegmentedToolbarItemDelegate {
  public:
    virtual ~DAvSegmentedToolbarItemDelegate() = default;
    // The index of the segment to select for the command cmd.
    virtual int32_t selectedSegmentForCmd(int32_t cmd) = 0;
};

// The segments of a control; -1 selects none.
class SegmentedControl {
  public:
    explicit SegmentedControl(int segmentCount) : m_segmentCount(segmentCount) {}
    int segmentCount() const { return m_segmentCount; }
    int selectedSegment() const { return m_selectedSegment; }
    int selectedSegmentIndex() const { return m_selectedSegment; }
    // Selects index; an index outside the segments selects none.
    void setSelectedSegment(int index) {
        m_selectedSegment = index >= 0 && index < m_segmentCount ? index : -1;
    }

  private:
    int m_segmentCount;         // >= 0
    int m_selectedSegment = -1;  // -1 or an index below m_segmentCount
};

class DAvSegmentedToolbarItem {
  public:
    // tag is the command id; control may be null (an item with another kind of view).
    DAvSegmentedToolbarItem(int32_t tag, SegmentedControl* control) : m_tag(tag), m_control(control) {}

    int32_t tag() const { return m_tag; }
    DAvSegmentedToolbarItemDelegate* delegate() const { return m_delegate.lock().get(); }
    // Kept weakly: a window that goes leaves the item without a delegate.
    void setDelegate(const std::shared_ptr<DAvSegmentedToolbarItemDelegate>& delegate) {
        m_delegate = delegate;
    }
    // With a segmented control and a delegate: selects the segment the delegate names for the
    // item's command; otherwise nothing.
    void validate() {
        auto delegate = m_delegate.lock();
        if (m_control == nullptr || !delegate) return;
        m_control->setSelectedSegment(delegate->selectedSegmentForCmd(m_tag));
    }

  private:
    int32_t m_tag;                                              // the command id
    SegmentedControl* m_control;                                // not owned; may be null
    std::weak_ptr<DAvSegmentedToolbarItemDelegate> m_delegate;  // weak
};
