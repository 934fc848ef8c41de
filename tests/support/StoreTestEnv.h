// Helpers of the store tests: a data folder and a bundle folder of their own, the store aimed
// at a local HTTPS server, catalogues written as property-list text, PNG images made in memory,
// and a waiter for handlers that run on the network thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "store/StoreLimits.h"
#include "support/LocalHttpsServer.h"
#include "support/ScratchFolder.h"

// One catalogue file entry.
struct CatalogueFile {
    std::string name;
    std::string bytes;  // its length and checksum go into the catalogue
};

// Property-list text of a catalogue of the revision with the file entries and the book entries
// (each the XML of one <dict>...</dict>, or of any value).
std::string CatalogueXml(long revision, const std::vector<CatalogueFile>& files,
                         const std::vector<std::string>& books);
// A <dict> of key/value XML fragments: {"SKU", "<string>kv0001</string>"}.
std::string BookDict(const std::vector<std::pair<std::string, std::string>>& members);
// "<string>text</string>" with XML escapes.
std::string PlistString(const std::string& text);

// A PNG image of the given size, every pixel of one grey level.
std::string MakePng(unsigned width, unsigned height, unsigned char grey = 128);

// Sets the store's folders to two scratch folders and its configuration to the server (the
// program's own time-out, so that a loaded machine does not end sound transfers; tests that
// wait for a time-out give a short one); forgets the catalogue, the failed images and books and the remembered
// checksums. Undone when destroyed, after the store's open requests were cancelled (their
// handlers have run by then).
class StoreTestEnv {
  public:
    explicit StoreTestEnv(const std::string& host = "127.0.0.1:1", int timeoutSeconds = storelimits::kDefaultTimeoutSeconds);
    ~StoreTestEnv();

    std::string DataPath(const std::string& name) const { return m_data.Path(name); }
    std::string BundlePath(const std::string& name) const { return m_bundle.Path(name); }
    // Names in the data folder, sorted.
    std::vector<std::string> DataEntries() const { return m_data.Entries(); }
    // Sets the time-out of the requests made from now on.
    static void SetTimeout(int seconds);
    // Writes the catalogue XML as the local "books.plist" and reloads it.
    void InstallCatalogue(const std::string& xml);

  private:
    ScratchFolder m_data;    // the application data folder
    ScratchFolder m_bundle;  // the bundled resources
};

// Counts handler calls; Wait blocks until n calls arrived (false after a generous guard time).
class CallCounter {
  public:
    void Add() {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    bool Wait(int n) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_count >= n; });
    }
    int Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};
