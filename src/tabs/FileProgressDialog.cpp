#include "tabs/FileProgressDialog.h"

#include <algorithm>

#include "foundation/StringIds.h"

void FileProgressDialog::ItemDone() {
    ++gamesDone;
    Update();
}

void FileProgressDialog::ZeroCounters() {
    filesTotal = gamesTotal = filesDone = gamesDone = extraCount = 0;
}

void FileProgressDialog::ProgressText(String8& out) const {
    out.Clear();
    if (filesTotal >= 2) {
        out.AppendInt(filesDone);
        out << " / ";
        out.AppendFileCount(filesTotal);
    } else if (filesDone >= 2) {
        out.AppendFileCount(filesDone);
    }
    if (gamesDone >= 2 || gamesTotal >= 2) {
        if (!out.IsEmpty()) out << ",  ";
        if (gamesTotal >= 2) {
            out.AppendInt(gamesDone);
            out << " / ";
            out.AppendGameCount(gamesTotal);
        } else {
            out.AppendGameCount(gamesDone);
        }
    }
    if (extraCount > 0) {
        String8 extra(kStrProgressExtraCount);
        extra.ReplaceCharWithInt('^', extraCount);
        out << " (" << extra << ")";
    }
}

bool FileProgressDialog::RefreshDue() const {
    bool fileTick = false;
    if (filesDone >= 100 || filesTotal >= 100) {
        const int most = std::max(filesDone, filesTotal);
        const int step = std::max(1, most < 550 ? most / 50 : (most / 500) * 10);
        fileTick = filesDone % step == 0 || filesDone == filesTotal;
    }
    int gameStep = gamesTotal == 0 ? 100 : gamesTotal / 100;
    if (gameStep >= 11) gameStep -= gameStep % 10;
    gameStep = std::max(gameStep, 1);
    return fileTick || (gamesDone != 0 && gamesDone % gameStep == 0) || gamesDone == gamesTotal;
}

void FileProgressDialog::Update() {
    if (!RefreshDue()) return;
    String8 text;
    ProgressText(text);
    SetProgressText(text);
    if (filesTotal <= 99 && gamesTotal != 0) {
        ShowProgress(gamesDone, gamesTotal, displayValue);
    } else {
        ShowProgress(filesDone, filesTotal, displayValue);
    }
}
