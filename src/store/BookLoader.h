// BookLoader: fetches and opens the file of one book: the free sample of a book of the store
// (empty access token) or the full book of the user's library. It knows the book's file in the
// data folder, whether that copy matches the catalogue, how to ask the book server for the file
// and when a download may be stored.
//
// Contract:
// - A download is stored only when the catalogue lists the file with a checksum and the whole
//   body has it (VerifiedDownload): it streams to a temporary file, capped at the catalogue's
//   length, and replaces the stored copy only then. A file without a catalogue checksum is not
//   requested. Only a 200 reply counts; a body of at most 1000 bytes is the server's error text.
// - An empty SKU, or one whose file name is not safe (IsSafeFileName), has no local file, is
//   never requested and never opened.
// - The handler of OpenLocalOrRemoteFile is called exactly once, on the main thread through the
//   main queue, never inside the call: with the local file's path, or with nothing.
// - A failed request puts the file name on a process-wide failed list (one lock, any thread);
//   a listed file is not requested again until ResetFailedBookFiles (each synchronisation run
//   starts with it).
// - The access token is sent percent-encoded and never logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"

// Whether the data folder holds a book's file and whether it matches the catalogue.
enum class LocalFileState {
    kNone = 0,      // no local file
    kMismatch = 1,  // a local file whose checksum differs from the catalogue's
    kMatching = 2,  // a local file, and the catalogue has no checksum for it or the same one
};

using BookFileHandler = std::function<void(std::optional<std::string> path)>;

class BookLoader : public std::enable_shared_from_this<BookLoader> {
  public:
    // The token that allows no request at all: only a matching local copy is opened.
    static constexpr std::string_view kNoRequestToken = "mblbb-pmtn-dxrm";
    // A body of at most this many bytes is the server's error text, never a book.
    static constexpr size_t kMaxErrorTextBytes = 1000;

    // A loader for the SKU; the empty token asks for the sample.
    static std::shared_ptr<BookLoader> Create(std::string sku, std::string accessToken);

    const std::string& Sku() const { return m_sku; }
    bool IsSample() const { return m_isSample; }

    // SKU + "_sample.folian" for the sample, SKU + "_book.kvbk" for the full book.
    static std::string FileNameForSku(std::string_view sku, bool isSample);
    // "https://" + book server + "/books/samples/" + the sample's file name.
    static std::string RemoteUrlForSampleSku(std::string_view sku);
    // The path of the file name in the data folder; empty for an empty SKU, a name that is not
    // safe, or without a data folder.
    static std::string LocalPathForSku(std::string_view sku, bool isSample);
    // The loader's local path (LocalPathForSku of its SKU and kind).
    std::string LocalPath() const { return LocalPathForSku(m_sku, m_isSample); }
    // Whether the loader has a local path.
    bool IsLocal() const { return !LocalPath().empty(); }
    // The state of the loader's local file (checksums are remembered per file version).
    LocalFileState HasLocalFile() const;
    // The state of any book file of the data folder.
    static LocalFileState LocalFileStateOf(std::string_view sku, bool isSample);

    // When the local file matches: asks the installed document opener, on the main thread, to
    // open it and answers true; else false.
    bool OpenLocalFile();
    // When the local file matches: calls handler with its path at once and answers true; else
    // false and the handler is not called.
    bool OpenLocalFileWithCompletionHandler(const BookFileHandler& handler);
    // OpenLocalFileWithCompletionHandler; when that answers false, keeps the handler and starts
    // the request. The handler is called once either way; see the contract.
    void OpenLocalOrRemoteFileWithCompletionHandler(BookFileHandler handler);
    // Sends the request for the file, or ends at once (handler with nothing, on the main queue)
    // when the file failed since the last reset, the token allows no request, the name is not
    // safe or the catalogue has no checksum for it.
    void StartLoadingRemoteFile();

    static bool HasFailedRequestForBook(std::string_view sku, bool isSample);
    static void AddFailedRequestForBook(std::string_view sku, bool isSample);
    // Empties the failed list.
    static void ResetFailedBookFiles();

    // The request for the full book of sku with the access token (percent-encoded), without
    // its body sink. Shared with the synchronisation, which fetches books the same way.
    static HttpRequest FullBookRequest(const std::string& sku, const std::string& accessToken);
    // The longest body accepted for a file: the catalogue's length when it gives one, else the
    // store's cap for books.
    static size_t MaxBytesOfFile(std::string_view fileName);

  private:
    BookLoader(std::string sku, std::string accessToken);
    // Ends the request on the network thread: stored tells whether the body was put in place.
    void Finish(bool stored);
    // Calls the kept handler once, on the main queue.
    void Answer(std::optional<std::string> path);

    std::string m_sku;                  // the book's SKU
    std::string m_accessToken;          // the account's token; empty for the sample
    bool m_isSample;                    // the token was empty at creation
    BookFileHandler m_completionHandler;  // kept by OpenLocalOrRemoteFile; called once
};
