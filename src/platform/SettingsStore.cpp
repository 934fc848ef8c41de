#include "platform/SettingsStore.h"

#include "foundation/InputLimits.h"
#include "foundation/MessageTexts.h"
#include "foundation/OutsideFile.h"
#include "foundation/ReplacementFile.h"
#include "foundation/VisibleText.h"
#include "platform/PosixFiles.h"
#include "platform/SettingsText.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

using Json = nlohmann::json;

struct SettingsStore::Data {
    Json object = Json::object();  // invariant: always a JSON object
};

// The thread that writes the file while the store goes on taking changes: a reading position
// saved at every page turn must not wait for the disk.
struct SettingsStore::Writer {
    std::mutex mutex;                   // guards the fields up to handler
    std::condition_variable changed;    // a text queued, a write ended, or stop
    std::string queued;                 // the newest text handed over, not yet taken
    std::set<std::string> queuedKeys;   // the keys changed in it since the last handover
    uint64_t queuedMergesSeen = 0;      // the merges the store had taken when it was made
    bool queuedKeepHeld = false;        // the store's m_keepHeld when it was handed over
    bool failedKeepHeld = false;        // a text handed over with it failed to be written
    bool hasQueued = false;
    std::optional<Json> merged;         // the newest text written after another program's
                                        // values were taken into it, until the store takes it
    uint64_t merges = 0;                // how many texts were so merged
    std::set<std::string> failedKeys;   // changed keys of texts that failed to be written
    bool writing = false;
    bool stop = false;
    std::optional<std::string> result;  // outcome of the writes ended since the last take
    std::function<void()> handler;      // told after every write
    std::mutex file;                    // held while the file is written and stamped
    std::thread thread;
};

namespace {

// Leading decimal integer of text: optional blanks, optional '-', digits; 0 without digits.
// False when the number is outside the int32 range.
bool LeadingInt(const std::string& text, int32_t& out) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// The value as an int32 when it is a number that is one, or that truncates to one; false for
// non-finite numbers and numbers outside the int32 range (the caller keeps its default).
bool IntOfNumber(const Json& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        const uint64_t n = value.get<uint64_t>();
        if (n > uint64_t{INT32_MAX}) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int32_t>(n);
        return true;
    }
    const double d = value.get<double>();
    // Compared before the cast: a double outside the int32 range must never be converted.
    if (!std::isfinite(d) || d <= double{INT32_MIN} - 1.0 || d >= double{INT32_MAX} + 1.0)
        return false;
    out = static_cast<int32_t>(d);
    return true;
}

// Deepest nesting of arrays and objects in JSON text, counted outside strings; stops counting
// once limit is passed. Linear, and without building anything, so a file nested a million
// deep is judged before it is parsed.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The file's bytes for object.
std::string TextOf(const Json& object) {
    std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    return text;
}

// The keys joined for a message: "A", "A, B", their controls made visible.
std::string KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + QuotedText(key);
    return list;
}

// What the values of object that no setting can take are, in one text (empty when none).
std::string ValueProblems(const Json& object, const SettingsRepairs& repairs) {
    std::vector<std::string> numbers = repairs.unreadableNumbers;
    std::vector<std::string> kinds;
    for (const auto& [key, value] : object.items()) {
        int32_t ignored = 0;
        // Only numbers: a text may be a text setting that merely begins with digits.
        if (value.is_number() && !IntOfNumber(value, ignored)) numbers.push_back(key);
        if (value.is_null() || value.is_array() || value.is_object()) kinds.push_back(key);
    }
    std::string problem;
    if (!numbers.empty()) {
        String8 message;
        GetMessageText(kStrSettingsBadNumber, message);
        const std::string list = KeyList(numbers);
        const char* values[] = {list.c_str()};
        FillPlaceholders(message, values, 1);
        problem = message.Text();
    }
    if (!kinds.empty()) {
        problem += (problem.empty() ? "" : " ") + std::string("The setting ") + KeyList(kinds) +
                   " holds a value that is neither a number nor a text; its default is used.";
    }
    if (!repairs.repairedTexts.empty()) {
        problem += (problem.empty() ? "" : " ") + std::string("The setting ") +
                   KeyList(repairs.repairedTexts) +
                   " held bytes that are not UTF-8 text; they were replaced with U+FFFD and the "
                   "rest of it was kept.";
    }
    return problem;
}

// out = the settings object of text, its values mended as RepairSettingsText mends them and
// numbers beyond a double removed; problem (when given) = ValueProblems. False, out untouched,
// when text is not a JSON object even so.
bool ParseSettings(const std::string& text, Json& out, std::string* problem) {
    SettingsRepairs repairs;
    Json parsed = Json::parse(RepairSettingsText(text, repairs), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const std::string& key : repairs.unreadableNumbers) parsed.erase(key);
    if (problem != nullptr) *problem = ValueProblems(parsed, repairs);
    out = std::move(parsed);
    return true;
}

}  // namespace

// The lock of the settings file, held around reading the file again and replacing it by every
// program that writes it. It is a file of its own beside the settings file: a lock on the
// settings file itself would stay with the file the rename replaces. Without the lock file (a
// folder that cannot be written) nothing is locked, and the write fails anyway.
class SettingsStore::FileLock {
  public:
    explicit FileLock(const std::string& path) {
        if (path.empty()) return;
        (void)MakeFolderPath(FolderOfPath(path));
        m_fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        while (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() {
        if (m_fd >= 0) close(m_fd);  // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int m_fd = -1;  // the open lock file, locked; -1 without one
};

SettingsStore::SettingsStore()
    : m_data(std::make_unique<Data>()), m_dirty(false), m_blocked(false) {}

SettingsStore::~SettingsStore() {
    WriteInForeground();
}

void SettingsStore::WriteInBackground() {
    if (m_writer != nullptr) return;
    m_writer = std::make_unique<Writer>();
    Writer& writer = *m_writer;
    writer.thread = std::thread([this, &writer] {
        std::unique_lock<std::mutex> lock(writer.mutex);
        for (;;) {
            writer.changed.wait(lock, [&writer] { return writer.hasQueued || writer.stop; });
            if (!writer.hasQueued) return;  // stopped with nothing left to write
            std::string text = std::move(writer.queued);
            const std::set<std::string> keys = std::move(writer.queuedKeys);
            writer.queuedKeys.clear();
            // A text made before the store took the writer's last merge lacks what that merge
            // took from another program: the file (that merge) gives it back.
            const bool stale = writer.queuedMergesSeen != writer.merges;
            const bool keepHeld = std::exchange(writer.queuedKeepHeld, false);
            writer.hasQueued = false;
            writer.writing = true;
            lock.unlock();
            std::string problem;
            std::optional<Json> merged;
            {
                std::lock_guard<std::mutex> fileLock(writer.file);
                FileLock shared(m_path);
                // Read back only when another program's values may have to be taken in.
                Data data;
                if ((stale || StampOf(m_path) != m_stamp) &&
                    (data.object = Json::parse(text, nullptr, false)).is_object() &&
                    TakeOthersChanges(data, keys, stale, keepHeld)) {
                    text = TextOf(data.object);
                    merged = std::move(data.object);
                }
                if (WriteFile(text, problem)) StampFile();
            }
            lock.lock();
            if (!problem.empty()) {
                writer.failedKeys.insert(keys.begin(), keys.end());
                writer.failedKeepHeld = writer.failedKeepHeld || keepHeld;
            } else if (merged) {
                writer.merged = std::move(merged);
                ++writer.merges;
            }
            // Every text holds the whole store: the newest outcome is the one that counts.
            writer.writing = false;
            writer.result = problem;
            const std::function<void()> handler = writer.handler;
            writer.changed.notify_all();
            lock.unlock();
            if (handler) handler();
            lock.lock();
        }
    });
}

void SettingsStore::WriteInForeground() {
    if (m_writer == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(m_writer->mutex);
        m_writer->stop = true;
    }
    m_writer->changed.notify_all();
    m_writer->thread.join();
    (void)TakeBackgroundResult();
    TakeWriterMerges();
    m_writer.reset();
}

bool SettingsStore::WritesInBackground() const {
    return m_writer != nullptr;
}

std::optional<std::string> SettingsStore::TakeBackgroundResult() {
    std::optional<std::string> result;
    if (m_writer == nullptr) return result;
    {
        std::lock_guard<std::mutex> lock(m_writer->mutex);
        result.swap(m_writer->result);
    }
    if (result && !result->empty()) {
        m_dirty = true;  // the next save writes what did not reach the disk
        m_problem = *result;
    } else if (result) {
        m_problem.clear();
    }
    return result;
}

void SettingsStore::SetBackgroundWriteHandler(std::function<void()> handler) {
    if (m_writer == nullptr) return;
    std::lock_guard<std::mutex> lock(m_writer->mutex);
    m_writer->handler = std::move(handler);
}

void SettingsStore::WaitForWriter() {
    if (m_writer == nullptr) return;
    std::unique_lock<std::mutex> lock(m_writer->mutex);
    m_writer->changed.wait(lock, [this] { return !m_writer->hasQueued && !m_writer->writing; });
    // A write that failed left its changes unsaved.
    if (m_writer->result && !m_writer->result->empty()) m_dirty = true;
}

SettingsStore::Stamp SettingsStore::StampOf(const std::string& path) {
    struct stat info {};
    Stamp stamp;
    if (stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = int64_t(info.st_size);
    stamp.mtimeNs = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

void SettingsStore::StampFile() {
    m_stamp = StampOf(m_path);
}

bool SettingsStore::IsOwnFile() const {
    if (m_writer == nullptr) return StampOf(m_path) == m_stamp;
    {
        // A text handed over or being written makes the file this store's own: answered
        // without waiting for the disk (a sync takes seconds on a busy machine, and the main
        // thread asks). The write's rename is a change of the file of its own, asked about
        // again once the writer rests.
        std::lock_guard<std::mutex> lock(m_writer->mutex);
        if (m_writer->hasQueued || m_writer->writing) return true;
    }
    // The writer rests, and only the caller's thread hands it texts: the lock is free.
    std::lock_guard<std::mutex> fileLock(m_writer->file);
    return StampOf(m_path) == m_stamp;
}

bool SettingsStore::Reload() {
    if (m_path.empty() || m_blocked) return true;
    WaitForWriter();
    TakeWriterMerges();
    if (IsOwnFile()) return true;
    if (m_dirty && !SaveNow()) return false;
    SettingsStore fresh;
    if (m_stamp.exists && !StampOf(m_path).exists) {
        // Moved aside or deleted by another program: nothing there says a setting was
        // removed, so the settings in use stay and are written back.
        m_keepHeld = true;
        m_dirty = true;
        StampFile();
        return true;
    }
    if (!fresh.Load(m_path) || fresh.m_blocked) {
        // Kept aside by the fresh load; what this store holds goes back at the next save.
        const size_t kept = fresh.m_problem.find("kept as ");
        const size_t end = fresh.m_problem.find(" and default", kept);
        m_problem = "The settings file " + QuotedText(m_path) +
                    " was changed by another program and could not be read";
        if (kept != std::string::npos && end != std::string::npos) {
            m_problem += "; it was " + fresh.m_problem.substr(kept, end - kept);
        }
        // Only a plain file (or a name that is gone) is written again.
        struct stat info {};
        if (stat(m_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            m_problem += "; it is not a plain file, so the settings in use stay and are not saved "
                         "there.";
        } else {
            m_problem += "; the settings in use stay and are saved again.";
        }
        m_keepHeld = true;
        m_dirty = true;
        StampFile();
        return false;
    }
    m_data->object = std::move(fresh.m_data->object);
    m_changed.clear();
    m_keepHeld = false;
    m_problem = fresh.m_problem;
    m_stamp = fresh.m_stamp;
    return true;
}

bool SettingsStore::Load(const std::string& path) {
    m_stamp = Stamp();
    return LoadFile(path);
}

bool SettingsStore::LoadFile(const std::string& path) {
    m_path = path;
    m_problem.clear();
    m_dirty = false;
    m_blocked = false;
    m_keepHeld = false;
    m_changed.clear();
    m_data->object = Json::object();
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOTDIR) {
        // The settings folder (or a folder above it) is a file: it is the user's, so nothing is
        // ever written there.
        m_blocked = true;
        m_problem = "The settings folder " + QuotedText(FolderOfPath(path)) +
                    " is not a folder; default settings are used and changes are not saved.";
        return false;
    }
    // Another program may replace or write the file while it is read: bytes count only when
    // the file is the same before and after the read (so the stamp kept names the file whose
    // bytes were read), and a file is judged unreadable only when it did not change since it
    // was read. A file that changes under every read is judged on the last.
    std::string reason;
    for (int attempt = 1;; ++attempt) {
        const bool last = attempt >= kReadAttempts;
        const Stamp before = StampOf(path);
        if (!before.exists && stat(path.c_str(), &info) != 0 && errno == ENOENT) {
            m_stamp = before;
            return true;  // nothing stored yet
        }
        // Opened without waiting (a FIFO or a device never holds the program up) and read
        // only when a plain file. A settings file is small: a huge one is not read into memory
        // but kept aside.
        std::string text;
        OutsideOpen why;
        const bool read = ReadOutsideFile(path.c_str(), inputlimits::kMaxSettingsBytes, text, why);
        const bool tooLarge = why.refusal == OutsideRefusal::kTooLarge;
        if (!read && !tooLarge) {
            if (StampOf(path) != before && !last) continue;
            // Never replace what cannot be read: saving is refused until the next Load.
            String8 reason;
            AppendOutsideRefusalText(why, reason);
            m_stamp = StampOf(path);
            m_blocked = true;
            m_problem = "The settings file " + QuotedText(path) + " exists but cannot be read (" +
                        reason.Text() + "); default settings are used and changes are not saved.";
            return false;
        }
        if (tooLarge) text.clear();
        m_stamp = StampOf(path);
        if (m_stamp != before && !last) continue;
        if (!tooLarge && text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
        // Nesting beyond the limit is refused before parsing: saving it again would recurse as
        // deep as the file is nested.
        if (tooLarge) {
            String8 message;
            AppendReadFailureText(ReadFailure::kTooLarge, 0, inputlimits::kMaxSettingsBytes,
                                  message);
            reason = std::string(" (") + message.Text() + ")";
        } else if (NestingDepth(text, inputlimits::kMaxSettingsDepth) >
                   inputlimits::kMaxSettingsDepth) {
            String8 message;
            GetMessageText(kStrSettingsTooDeep, message);
            const std::string limit = std::to_string(inputlimits::kMaxSettingsDepth);
            const char* values[] = {limit.c_str()};
            FillPlaceholders(message, values, 1);
            reason = std::string(" (") + message.Text() + ")";
        } else if (ParseSettings(text, m_data->object, &m_problem)) {
            return true;
        }
        if (StampOf(path) == m_stamp || last) break;
    }
    // Keep the unreadable file for the user instead of overwriting it at the next save, and
    // never over an earlier one kept the same way.
    std::string aside;
    const std::string base =
        path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr)));
    if (MoveAsideWithoutReplacing(path, base, aside)) {
        m_stamp = StampOf(path);
        m_problem = "The settings file " + QuotedText(path) + " could not be read" + reason +
                    "; it was kept as " + QuotedText(aside) + " and default settings are used.";
    } else {
        m_blocked = true;
        m_problem = "The settings file " + QuotedText(path) +
                    " could not be read nor moved aside (" + std::strerror(errno) +
                    "); default settings are used and changes are not saved.";
    }
    return false;
}

bool SettingsStore::Save() {
    if (m_writer == nullptr || !m_dirty || m_path.empty() || m_blocked) return SaveNow();
    TakeWriterMerges();
    std::string text = FileText();
    {
        std::lock_guard<std::mutex> lock(m_writer->mutex);
        m_writer->queued = std::move(text);  // replaces a text not yet taken: this one is newer
        m_writer->queuedKeys.insert(m_changed.begin(), m_changed.end());
        m_writer->queuedMergesSeen = m_mergesSeen;
        m_writer->queuedKeepHeld = m_writer->queuedKeepHeld || m_keepHeld;
        m_writer->hasQueued = true;
    }
    m_writer->changed.notify_all();
    m_changed.clear();
    m_keepHeld = false;
    m_dirty = false;
    return true;
}

bool SettingsStore::SaveNow() {
    if (!m_dirty) return true;
    if (m_path.empty()) {
        m_problem = "The settings have no file to be saved in.";
        return false;
    }
    if (m_blocked) return false;  // m_problem still says why
    FileLock lock(m_path);
    return SaveLocked();
}

bool SettingsStore::SaveLocked() {
    (void)TakeOthersChanges(*m_data, m_changed, false, m_keepHeld);
    std::string text = FileText();
    if (!WriteFile(text, m_problem)) return false;
    StampFile();
    m_keepHeld = false;
    m_dirty = false;
    m_changed.clear();
    m_problem.clear();
    return true;
}

bool SettingsStore::UpdateText(
    const char* key, const std::function<void(const String8& stored, String8& value)>& update) {
    WaitForWriter();
    TakeWriterMerges();
    std::unique_lock<std::mutex> fileLock;
    if (m_writer != nullptr) fileLock = std::unique_lock<std::mutex>(m_writer->file);
    const bool writable = !m_path.empty() && !m_blocked;
    std::optional<FileLock> lock;
    if (writable) {
        lock.emplace(m_path);
        (void)TakeOthersChanges(*m_data, m_changed, false, m_keepHeld);
    }
    String8 stored;
    GetText(key, stored, String8());
    String8 value;
    update(stored, value);
    SetText(key, value);
    if (!writable) {
        if (m_path.empty()) m_problem = "The settings have no file to be saved in.";
        return false;
    }
    return SaveLocked();
}

bool SettingsStore::TakeOthersChanges(Data& data, const std::set<std::string>& changed,
                                      bool force, bool keepHeld) {
    const Stamp now = StampOf(m_path);
    if (!now.exists || (now == m_stamp && !force)) return false;
    // Never waits on what is not a plain file; one too large is judged below.
    std::string text;
    OutsideOpen why;
    const bool read = ReadOutsideFile(m_path.c_str(), inputlimits::kMaxSettingsBytes, text, why);
    const bool sized = why.refusal != OutsideRefusal::kTooLarge;
    if (!read && sized) return false;  // gone or unreadable: written over as before
    Data theirs;
    const bool blank = sized && text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!blank && (!sized ||
                   NestingDepth(text, inputlimits::kMaxSettingsDepth) > inputlimits::kMaxSettingsDepth ||
                   !ParseSettings(text, theirs.object, nullptr))) {
        // Damaged by another program: kept for the user, never written over.
        std::string aside;
        const std::string base =
            m_path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr)));
        (void)MoveAsideWithoutReplacing(m_path, base, aside);
        m_stamp = StampOf(m_path);
        return false;
    }
    for (const std::string& key : changed) {
        const auto ours = data.object.find(key);
        if (ours != data.object.end()) {
            theirs.object[key] = *ours;
        } else {
            theirs.object.erase(key);
        }
    }
    if (keepHeld) {
        for (const auto& [key, value] : data.object.items()) {
            if (!theirs.object.contains(key)) theirs.object[key] = value;
        }
    }
    m_stamp = now;
    if (theirs.object == data.object) return false;
    data.object = std::move(theirs.object);
    return true;
}

void SettingsStore::TakeWriterMerges() {
    if (m_writer == nullptr) return;
    std::optional<Json> merged;
    {
        std::lock_guard<std::mutex> lock(m_writer->mutex);
        merged.swap(m_writer->merged);
        m_mergesSeen = m_writer->merges;
        m_changed.insert(m_writer->failedKeys.begin(), m_writer->failedKeys.end());
        m_writer->failedKeys.clear();
        m_keepHeld = m_keepHeld || std::exchange(m_writer->failedKeepHeld, false);
    }
    if (!merged) return;
    // What was changed here since that text was handed over stays as it is.
    for (const std::string& key : m_changed) {
        const auto ours = m_data->object.find(key);
        if (ours != m_data->object.end()) {
            (*merged)[key] = *ours;
        } else {
            merged->erase(key);
        }
    }
    m_data->object = std::move(*merged);
}

std::string SettingsStore::FileText() const {
    return TextOf(m_data->object);
}

bool SettingsStore::WriteFile(const std::string& text, std::string& problem) {
    std::string folder = FolderOfPath(m_path);
    if (!MakeFolderPath(folder)) {
        problem = "The settings folder " + QuotedText(folder) + " could not be created.";
        return false;
    }
    ReplacementFile file;  // discards its temporary file unless committed
    if (!file.Open(String8(m_path.c_str()))) {
        problem = "The settings could not be saved as " + QuotedText(m_path) + ": " +
                  ReplacementFile::FailureText(errno) + "; the settings in use stay.";
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file.File()) == text.size();
    if (ok && m_beforeCommit) m_beforeCommit();
    if (!ok || !file.Commit()) {
        problem = "The settings could not be saved as " + QuotedText(m_path) + ": " +
                  ReplacementFile::FailureText(errno) + "; the settings in use stay.";
        return false;
    }
    return true;
}

int32_t SettingsStore::GetInt(const char* key, int32_t def) const {
    auto it = m_data->object.find(key);
    if (it == m_data->object.end()) return def;
    const Json& value = *it;
    int32_t result = 0;
    if (value.is_number()) return IntOfNumber(value, result) ? result : def;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        return LeadingInt(value.get_ref<const std::string&>(), result) ? result : def;
    }
    return def;  // an array, an object or null: no setting's value
}

void SettingsStore::SetInt(const char* key, int32_t value) {
    m_data->object[key] = value;
    m_changed.insert(key);
    m_dirty = true;
}

void SettingsStore::GetText(const char* key, String8& out, const String8& def) const {
    auto it = m_data->object.find(key);
    if (it == m_data->object.end()) {
        if (&out != &def) out = def;
        return;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        out.AssignBytes(text.data(), static_cast<int>(text.size()));
    } else if (it->is_number_integer()) {
        out = std::to_string(it->get<int64_t>()).c_str();
    } else if (&out != &def) {
        out = def;  // no text setting's value
    }
}

void SettingsStore::SetText(const char* key, const String8& value) {
    m_data->object[key] = std::string(value.Text(), static_cast<size_t>(value.Length()));
    m_changed.insert(key);
    m_dirty = true;
}

void SettingsStore::Remove(const char* key) {
    if (m_data->object.erase(key) > 0) {
        m_changed.insert(key);
        m_dirty = true;
    }
}

bool SettingsStore::Contains(const char* key) const {
    return m_data->object.contains(key);
}
