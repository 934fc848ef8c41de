// DAvSyncBooks: keeps the local side of the store in step with the book server. A run refreshes
// the catalogue when the server has a newer one or the program's version changed, confirms the
// account for this device, obtains an access token, fetches the list of the account's books
// and downloads every listed book that is not stored with a matching checksum.
//
// States: 0 idle (never run), 1 waiting for the catalogue version, 2 checking or fetching the
// catalogue, 3 waiting for the account confirmation, 4 waiting for the access token, 5 waiting
// for the account's books, 6 list received, 7 books determined, 8 fetching one book, 9 one book
// done, 10 finished with success, 11 finished with failure.
//
// Contract:
// - The machine runs as a loop on one serial executor: a step that finishes at once goes on to
//   the next in the same loop, a request's reply continues the loop as a new task. Steps never
//   overlap and never nest.
// - Starting while a run is in progress sends nothing new: the caller's handler joins the run.
//   Every caller's handler is called exactly once, with the run's outcome, on the main thread
//   (through the main queue); so are the progress delegate, the option writes and the
//   notification "DAvSyncBooksChangedNotification".
// - Only a 200 reply counts, and replies are checked before use: a version text must begin
//   with digits; a catalogue must read as one and not lower the revision (else the run ends in
//   state 11 with the stored catalogue and option FoliansVersion as they were); JSON replies
//   must be objects with texts where texts belong.
// - The books to fetch are rebuilt at each run from the server's list, each SKU once. A SKU
//   that does not make a safe file name is skipped and reported (SkippedSkus). A book is
//   fetched only when the catalogue has its checksum; it streams to a temporary file, capped at
//   the catalogue's length, and replaces the stored copy only when its checksum matches
//   (VerifiedDownload). A failed or cut download never touches a stored book.
// - The account's list of books is written to option BooksBought (comma-separated) whichever
//   form the server sends it in.
// - E-mail, token and secret are sent percent-encoded (queries) or JSON-escaped (the token
//   request) and never logged.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/SerialExecutor.h"
#include "platform/HttpClient.h"

constexpr const char* kSyncBooksChangedNotification = "DAvSyncBooksChangedNotification";
// The settings key of the account's e-mail address.
constexpr const char* kAccountEmailSetting = "AccountEmail";

// Told about the downloads of a run, on the main thread.
class BookDownloadProgress {
  public:
    virtual ~BookDownloadProgress() = default;
    // A book download step begins.
    virtual void StartDownload() = 0;
    // The share of the run's books done, 0 to 1.
    virtual void UpdateDownloadWithProgress(float progress) = 0;
    // The run ended.
    virtual void EndDownload() = 0;
};

using SyncHandler = std::function<void(bool success)>;

class DAvSyncBooks {
  public:
    enum State : int {
        kIdle = 0,
        kWaitingForVersion = 1,
        kCatalogue = 2,
        kWaitingForConfirmation = 3,
        kWaitingForToken = 4,
        kWaitingForBooks = 5,
        kBooksReceived = 6,
        kBooksDetermined = 7,
        kFetchingBook = 8,
        kBookDone = 9,
        kSucceeded = 10,
        kFailed = 11,
    };

    // The process-wide object, made on first use and kept to the end of the process.
    static DAvSyncBooks& Instance();

    DAvSyncBooks();
    // Waits until a running run ends, then stops the executor.
    ~DAvSyncBooks();
    DAvSyncBooks(const DAvSyncBooks&) = delete;
    DAvSyncBooks& operator=(const DAvSyncBooks&) = delete;

    // Starts a run, or joins the running one; empties the failed lists of the image and book
    // loaders. Reads the settings it needs here and removes the blanks from the stored e-mail.
    // force: a confirmed account still fetches its books. Answers true. Main thread.
    bool SyncBooksWithServer(bool force, SyncHandler handler);
    // The current state, 0 to 11. Any thread.
    int SyncBooksState() const { return m_state.load(); }
    // Whether no run is in progress. Any thread.
    bool IsIdle() const;
    // Blocks until no run is in progress (tests, shut-down). Not on the executor.
    void WaitUntilIdle();
    // Makes the next confirmed account fetch its books again.
    void SetPossibleChangeInBooks();
    // The delegate told about downloads; held weakly.
    void SetDownloadDelegate(std::weak_ptr<BookDownloadProgress> delegate);
    // The server's SKUs the last run skipped because they make no safe file name. Any thread.
    std::vector<std::string> SkippedSkus() const;
    // The access token of the last run that obtained one (empty before). Any thread.
    std::string AccessToken() const;

    // The client secret: 16 lower-case hexadecimal digits of a 64-bit constant, most
    // significant byte first.
    static std::string ClientSecretText(uint64_t constant);

  private:
    // What a run reads on the main thread at its start.
    struct Inputs {
        std::string email;           // blanks removed
        std::string deviceId;        // ComputeDeviceId
        std::string appVersion;      // the program's version
        std::string catalogueFor;    // option FoliansVersion: the version the catalogue was fetched for
        std::string secret;          // the client secret
    };

    static Inputs ReadInputs();
    // Executor: adds the handler and starts a run when none is in progress.
    void Begin(bool force, SyncHandler handler, Inputs inputs);
    // Executor: runs steps until one waits for a reply or the run ended.
    void Loop();
    void SetState(int state);
    // Executor: queues a reply's handling and the rest of the loop.
    void Continue(std::function<void()> handle);
    // The requests; their replies come back through Continue.
    void SendVersionRequest();
    void SendCatalogueRequest();
    void SendConfirmation();
    void SendTokenRequest();
    void SendBooksRequest();
    void SendBookRequest(const std::string& sku);
    // Reply handlers.
    void OnVersion(const HttpResult& result);
    void OnCatalogue(const HttpResult& result);
    void OnConfirmation(const std::optional<nlohmann::json>& reply);
    void OnToken(const std::optional<nlohmann::json>& reply);
    void OnBooks(const std::optional<nlohmann::json>& reply);
    // Executor: state 6: the books to fetch, each safe SKU once, in the server's order.
    void DetermineBooksToSync();
    // Executor: state 8 with a SKU in hand.
    void RequestBook(const std::string& sku);
    // Executor: states 10 and 11.
    void Finish(bool success);
    // Main queue: calls of the delegate, held weakly.
    void TellDelegate(std::function<void(BookDownloadProgress&)> call);

    // Executor only (the fields below up to m_handlers).
    Inputs m_inputs;                                // of the running run
    bool m_forceUpdate = false;                     // a caller asked for a forced run
    bool m_bookOrListChanged = false;               // decides the notification at the end
    bool m_checkBooksOwnedOnServer = true;          // a confirmed account fetches its books
    int64_t m_remoteBookListVersion = 0;            // the server's catalogue version
    std::vector<std::string> m_booksFromServer;     // the account's books as last received
    std::vector<std::string> m_unusableSkus;        // values of that list that are not texts
    std::vector<std::string> m_booksToGetFromServer;  // still to fetch; taken from the end
    int m_numBooksToGetFromServer = 0;              // the base of the progress
    std::vector<SyncHandler> m_handlers;            // every caller of the running run, in order

    std::atomic<int> m_state{kIdle};                // the current state; written on the executor
    mutable std::mutex m_mutex;                     // guards the fields below
    std::condition_variable m_idle;                 // signalled when a run ends
    bool m_running = false;                         // a run is in progress (Begin to Finish)
    int m_pendingStarts = 0;                        // starts whose Begin has not run yet
    std::weak_ptr<BookDownloadProgress> m_delegate;  // told on the main thread
    std::vector<std::string> m_skipped;             // SKUs of the last run that were skipped
    std::string m_accessToken;                      // from state 4

    SerialExecutor m_executor;                      // runs every step; last, so it stops first
};
