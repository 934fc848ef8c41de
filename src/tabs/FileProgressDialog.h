// FileProgressDialog: the progress object that loading, saving and the game groups count into.
// It keeps the file and game counters, builds the progress text and throttles refreshes of the
// display; the display slots do nothing here and are what a front end's dialog implements. Every
// operation that takes one also accepts null and then counts nothing. Main thread only.
#pragma once

#include "foundation/ProgressDialog.h"
#include "foundation/String8.h"

class FileProgressDialog : public ProgressDialog {
  public:
    FileProgressDialog() = default;
    ~FileProgressDialog() override = default;

    // --- Display slots (the front end's dialog) -----------------------------------------------

    // Shows done of total, with the display value.
    virtual void ShowProgress(int done, int total, int displayValue) {}
    // Stores the display value passed along to ShowProgress.
    virtual void SetDisplayValue(int value) { displayValue = value; }
    virtual void SetTitle(const String8& title) { m_title = title; }
    virtual void SetProgressText(const String8& text) {}
    virtual const String8& Title() const { return m_title; }
    // Clears the display before a new operation.
    virtual void ResetDisplay() {}
    // True when the user asked to stop.
    virtual bool Poll() { return false; }

    // --- ProgressDialog (the file stream and the game readers) ---------------------------------

    void SetPercent(int32_t percent) override {}
    bool CancelRequested() override { return Poll(); }
    bool StopRequested() override { return Poll(); }
    // A game read or written: one more game done, then Update.
    void ItemDone() override;

    // --- Counting -----------------------------------------------------------------------------

    // Zeroes the five counters (the display value stays).
    void ZeroCounters();
    // out becomes "files done / total files,  games done / total games (extra)", each part
    // only when its counts say something (see the .cpp).
    void ProgressText(String8& out) const;
    // Refreshes the progress text and bar when the counters reached a step worth showing:
    // every file from 100 files on in steps of about 2%, every game step (1% of the games,
    // from 11 on a multiple of 10), and at the last file or game.
    void Update();
    // Whether Update would refresh now.
    bool RefreshDue() const;

    int filesTotal = 0;    // files to process
    int gamesTotal = 0;    // games to process
    int filesDone = 0;     // files processed
    int gamesDone = 0;     // games processed
    int extraCount = 0;    // a further count, shown in parentheses when above 0
    int displayValue = 0;  // passed through to ShowProgress

  private:
    String8 m_title;  // the title text, as set
};
