#include "shell/DocumentController.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "foundation/AlertQueue.h"
#include "foundation/MessageTexts.h"
#include "foundation/OutsideFile.h"
#include "foundation/StringIds.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "platform/DecodedPictures.h"

namespace {

void Refuse(const std::string& path, const char* why) { DocumentController::RefuseFile(path, why); }

void Refuse(const std::string& path, int why) {
    Refuse(path, Translate(why).Text());
}

}  // namespace

std::string DocumentController::QuotedName(const std::string& path) {
    // Appended, not "\"" + string: g++ 12 warns falsely (-Wrestrict) on that form.
    std::string name = "\"";
    name += QuotedText(path);
    name += "\"";
    return name;
}

void DocumentController::RefuseFile(const std::string& path, const char* why) {
    PostAlertMessage(FilledMessage(kStrDesktopCannotOpen, {QuotedName(path).c_str(), why}),
                     kAlertCritical, false);
}

void DocumentController::ReportNotes(const std::string& path, const std::vector<String8>& notes) {
    if (notes.empty()) return;
    const std::string name = QuotedName(path);
    String8 lines;
    for (size_t i = 0; i < notes.size() && i < kNotesShown; ++i) {
        if (i > 0) lines.AppendChar('\n');
        AppendVisibleText(notes[i], 400, lines);
    }
    if (notes.size() > kNotesShown) {
        lines.AppendChar('\n');
        lines.Append(FilledMessage(kStrDesktopMoreNotes,
                                   {std::to_string(notes.size() - kNotesShown).c_str()}));
    }
    PostAlertMessage(FilledMessage(kStrDesktopReadWithNotes, {name.c_str(), lines.Text()}),
                     kAlertWarning, false);
}

DocumentController::DocumentController() {
    DocumentOpener::Install(this);
    // A picture a page cannot show (its data does not decode, memory ran out) is said once.
    DecodedPictureCache::SetNotShownHandler([](const std::string& name, const std::string& why) {
        PostAlertMessage(
            FilledMessage(kStrDesktopPictureNotShown, {QuotedName(name).c_str(), why.c_str()}),
            kAlertWarning, true);
    });
}

DocumentController::~DocumentController() {
    if (DocumentOpener::Installed() == this) {
        DocumentOpener::Install(nullptr);
        DecodedPictureCache::SetNotShownHandler({});
    }
}

void DocumentController::RegisterType(const std::string& extension, Maker maker) {
    m_types.push_back(Type{textbytes::LowerAscii(extension), std::move(maker), nullptr});
}

void DocumentController::RegisterKind(std::function<bool(const std::string& path)> is,
                                      Maker maker) {
    m_types.push_back(Type{std::string(), std::move(maker), std::move(is)});
}

std::vector<std::string> DocumentController::Extensions() const {
    std::vector<std::string> out;
    for (const Type& type : m_types)
        if (!type.is) out.push_back(type.extension);
    return out;
}

bool DocumentController::Open(const std::string& path) {
    String8 name;
    name.AssignBytes(path.data(), int(path.size()));
    if (path.empty() || path.find('\0') != std::string::npos) {
        Refuse(path, kStrDesktopNoFileName);
        return false;
    }
    if (!name.IsValidUTF8()) {
        Refuse(path, kStrDesktopNameNotUtf8);
        return false;
    }
    // Opened as every reader will open it, without waiting on a FIFO or a device: only a
    // regular file the program may read goes on to a document.
    OutsideOpen why;
    const int fd = OpenOutsideFile(path.c_str(), INT64_MAX, why);
    if (fd < 0) {
        if (why.refusal == OutsideRefusal::kFolder) {
            Refuse(path, kStrDesktopIsFolder);
        } else {
            String8 reason;
            AppendOutsideRefusalText(why, reason);
            Refuse(path, reason.Text());
        }
        return false;
    }
    ::close(fd);
    for (const auto& document : m_documents) {
        if (document->Path() == path) {
            BringToFront(document.get());
            Front()->Show();
            return true;
        }
    }
    const size_t dot = path.rfind('.');
    const std::string extension =
        dot == std::string::npos ? "" : textbytes::LowerAscii(path.substr(dot + 1));
    // A kind judged by the path decides before the extension.
    auto matches = [&](const Type& type) {
        return type.is ? type.is(path) : type.extension == extension;
    };
    auto type = std::find_if(m_types.begin(), m_types.end(),
                             [&](const Type& t) { return t.is && matches(t); });
    if (type == m_types.end()) type = std::find_if(m_types.begin(), m_types.end(), matches);
    if (type != m_types.end()) {
        std::unique_ptr<Document> document;
        // Memory that runs out while the file is read or its window made is said, as any
        // other reason not to open it; what was made is freed on the way out.
        try {
            document = type->maker(path);
        } catch (const std::bad_alloc&) {
            Refuse(path, kStrNotEnoughMemory);
            return false;
        }
        if (document == nullptr) return false;
        document->Show();
        m_documents.push_back(std::move(document));
        if (m_addRecent) m_addRecent(path);
        return true;
    }
    Refuse(path, kStrDesktopUnknownKind);
    return false;
}

void DocumentController::BringToFront(Document* document) {
    auto it = std::find_if(m_documents.begin(), m_documents.end(),
                           [&](const auto& d) { return d.get() == document; });
    if (it == m_documents.end() || std::next(it) == m_documents.end()) return;
    std::unique_ptr<Document> moved = std::move(*it);
    m_documents.erase(it);
    m_documents.push_back(std::move(moved));
}

bool DocumentController::CanPerform(const std::string& action) const {
    const Document* front = Front();
    if (front == nullptr) return false;
    if (action == "saveDocument") return front->IsEdited();
    // A document that was never saved (a new game) has no file to read again.
    if (action == "revertDocumentToSaved") return front->IsEdited() && !front->Path().empty();
    return action == "saveDocumentAs" || action == "performClose";
}

bool DocumentController::Perform(const std::string& action,
                                 const std::function<std::string()>& askPath,
                                 const UnsavedQuestion& askUnsaved) {
    if (Front() != nullptr) Front()->CommitEdits();
    if (!CanPerform(action)) return false;
    Document* front = Front();
    if (action == "saveDocument") return SaveDocument(*front, askPath);
    if (action == "revertDocumentToSaved") {
        front->Revert();
        return true;
    }
    if (action == "saveDocumentAs") {
        const std::string path = askPath ? askPath() : std::string();
        if (path.empty() || !front->SaveAs(path)) return false;
        if (m_addRecent) m_addRecent(front->Path());
        return true;
    }
    // performClose: an edited document asks first; Cancel (or a failed save) keeps it open.
    front->CommitEdits();
    if (front->IsEdited()) {
        switch (askUnsaved ? askUnsaved(*front) : Unsaved::kCancel) {
            case Unsaved::kCancel: return false;
            case Unsaved::kSave:
                if (!SaveDocument(*front, askPath)) return false;
                break;
            case Unsaved::kDiscard: break;
        }
    }
    Close(front);
    return true;
}

void DocumentController::Close(Document* document) {
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [&](const auto& d) { return d.get() == document; }),
                      m_documents.end());
}

void DocumentController::Add(std::unique_ptr<Document> document) {
    if (document == nullptr) return;
    document->Show();
    m_documents.push_back(std::move(document));
}

void DocumentController::CloseAll() {
    while (!m_documents.empty()) m_documents.pop_back();
}

bool DocumentController::SaveDocument(Document& document,
                                      const std::function<std::string()>& askPath) {
    if (document.SavesInPlace()) return document.Save();
    const std::string path = askPath ? askPath() : std::string();
    if (path.empty() || !document.SaveAs(path)) return false;
    if (m_addRecent) m_addRecent(document.Path());
    return true;
}

bool DocumentController::ReviewUnsaved(const UnsavedQuestion& ask,
                                       const std::function<std::string(Document&)>& askPath) {
    for (const auto& document : m_documents) {
        document->CommitEdits();
        if (!document->IsEdited()) continue;
        Document& asked = *document;
        switch (ask(asked)) {
            case Unsaved::kCancel: return false;
            case Unsaved::kSave:
                if (!SaveDocument(asked, [&] { return askPath ? askPath(asked) : std::string(); })) {
                    return false;
                }
                break;
            case Unsaved::kDiscard: break;
        }
    }
    return true;
}
