// Pasting games into a tab.
#include "commands/PasteGames.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "commands/LabelCmds.h"
#include "commands/NavigationCmds.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "game/GameContest.h"
#include "game/GameFile.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kMaxNameBytes = 120;  // of the file name made from a game name, extension aside
constexpr int kMaxNameTries = 10000;

// Owns game roots until they are handed to a file.
struct Roots {
    std::vector<Node*> list;
    ~Roots() {
        for (Node* root : list) Node::DeleteTree(root);
    }
};

// Games written by the book reader carry the figure of their diagram on the root; a pasted
// game does not keep it.
void StripBookFigures(const std::vector<Node*>& roots) {
    String8 application;
    for (Node* root : roots) {
        application.Clear();
        if (Node::GetText(root, prop::applic, application) &&
            application.StartsWith("Folians", true))
            (void)Node::DeleteProp(root, prop::figure);
    }
}

// Cuts name to at most kMaxNameBytes bytes without splitting a UTF-8 sequence.
void LimitNameLength(String8& name) {
    if (name.Length() <= kMaxNameBytes) return;
    int end = kMaxNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.Truncate(end);
}

// Whether path may be used for a new file: no open file has it and nothing lies there.
bool PathIsFree(FileStore& store, const String8& path) {
    std::error_code error;
    return store.FindFile(path) == -1 &&
           !std::filesystem::exists(std::filesystem::path(path.Text()), error) && !error;
}

// The documents folder, "/", the name and ".sgf"; with n > 1 "-n" before the extension.
String8 DocumentPath(const String8& name, int n) {
    String8 path;
    if (gFileHooks != nullptr) path = gFileHooks->GetDocumentsFolder();
    if (path.LastChar() != '/') path.AppendChar('/');
    path.Append(name);
    if (n > 1) {
        path.AppendChar('-');
        path.AppendInt(n);
    }
    path.Append(".sgf");
    return path;
}

// Stores the games of roots (taken) in the tab's target file, or in a new file at a free path
// named after the first game, saved there. False when the new file cannot be saved.
bool StoreGames(GamesTab* tab, Roots& roots, int target) {
    FileGroup& files = tab->Files();
    if (target != -1) {
        files.AddGames(roots.list, target);
        roots.list.clear();
        return true;
    }
    String8 name;
    (void)Node::GetText(roots.list.front(), prop::gameName, name);
    (void)name.MakeSafeFileName();
    LimitNameLength(name);
    FileStore& store = *files.Store();
    const String8 formed = DocumentPath(name, 1);
    if (store.FindFile(formed) != -1 && files.Count() > 0) {
        // The file of that name is open: the games join the first file of the tab.
        files.AddGames(roots.list, files.Files().At(0));
        roots.list.clear();
        return true;
    }
    // Never over an existing file: the first of "name.sgf", "name-2.sgf", ... that is free.
    String8 path;
    for (int n = 1; n <= kMaxNameTries && path.IsEmpty(); ++n) {
        String8 candidate = DocumentPath(name, n);
        if (PathIsFree(store, candidate)) path = candidate;
    }
    if (path.IsEmpty()) return false;
    const int index = files.StoreGames(roots.list, -1, nullptr);
    roots.list.clear();
    FileInfo* file = store.GetFile(index);
    return file != nullptr && file->SaveAs(path, nullptr);
}

}  // namespace

int PasteGamesFromClipboard(UserInterface* ui, GamesTab* tab, ClipboardFound* found) {
    String8 text;
    const ClipboardFound read = ui != nullptr ? ui->ReadClipboardText(text) : ClipboardFound::kNoText;
    if (found != nullptr) *found = read;
    if (read != ClipboardFound::kText || text.IsEmpty()) return 0;
    return PasteGamesFromText(text, ui, tab, nullptr);
}

int PasteGamesFromText(const String8& text, UserInterface* ui, GamesTab* tab, Node** firstGame) {
    if (firstGame != nullptr) *firstGame = nullptr;
    Roots roots;
    Node* first = nullptr;
    int count = 0;
    try {
        String8 before;
        bool oldMarkup = false;
        GameFile file(text.Text());
        (void)file.ReadGames(roots.list, oldMarkup, &before);
        if (!before.IsWhiteSpace() || roots.list.empty()) return 0;
        StripBookFigures(roots.list);
        // Only a tab that keeps no files of its own (the matching tab) refuses pasted games.
        if (tab == nullptr || !tab->SavesFiles(false)) return 0;
        FileGroup& files = tab->Files();
        int target = -1;
        if (files.Count() > 0) {
            target = FileIndexOfNode(tab->Contest().CurrentNode());
            if (files.Files().RowOf(target) == -1) target = -1;
        }
        AssignUniqueGameNames(&tab->Games(), roots.list);
        first = roots.list.front();
        count = int(roots.list.size());
        if (!StoreGames(tab, roots, target)) return 0;
    } catch (...) {
        return 0;
    }
    if (firstGame != nullptr) *firstGame = first;
    const int row = tab->Games().IndexOf(first, true, -1);
    if (ui != nullptr && row != -1) {
        GoToGameCmd show(tab, 0x08, &tab->Games(), row,
                         Options::GetInt(kOptShowEndOfGame) != 0, false, true);
        (void)ui->Perform(&show, show.Flags());
        GameModeCmd mode(tab, 0x40, 2);
        (void)ui->Perform(&mode, mode.Flags());
    }
    return count;
}
