// ProgressDialog: the abstract progress reporter a reading FileStream reports to. The core
// defines the interface only; a front end that shows progress supplies the implementation.
#pragma once

#include <cstdint>

class ProgressDialog {
  public:
    virtual ~ProgressDialog() = default;
    // Stores the percentage of the expected blocks read so far.
    virtual void SetPercent(int32_t percent) = 0;
    // Whether the user asked to cancel; asked every 16th block.
    virtual bool CancelRequested() = 0;
    // Whether the user asked to stop; asked by a compressed stream when no cancel was asked.
    virtual bool StopRequested() = 0;
    // One more item (a game read or written) is done; a reporter that counts items refreshes
    // its display here. Nothing by default.
    virtual void ItemDone() {}
};
