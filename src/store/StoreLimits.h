// StoreLimits: the one place where bytes from the book server meet their limits, and the rule
// for names from the server that become file names. Every download of the store passes its cap
// to the transfer, which stops at it before the bytes are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/InputLimits.h"

namespace storelimits {

constexpr size_t kMaxVersionBytes = 64;              // the catalogue's version text
constexpr size_t kMaxJsonBytes = size_t{1} << 20;    // a JSON reply of the API
constexpr size_t kMaxCatalogueBytes = size_t(inputlimits::kMaxCatalogueBytes);  // "books.plist"
constexpr size_t kMaxImageBytes = inputlimits::kMaxImageBytes;  // one image file
constexpr size_t kMaxBookBytes = size_t{256} << 20;  // one book or sample (the readers' own cap)
constexpr uint64_t kMaxImagePixels = inputlimits::kMaxImagePixels;  // width x height
constexpr size_t kMaxFileNameBytes = inputlimits::kMaxFileNameBytes;  // a name that becomes a file
constexpr int kMaxTransfers = 6;                     // transfers (and connections) at once
constexpr int kMaxRedirects = 5;                     // redirects per request
constexpr int kDefaultTimeoutSeconds = 30;           // no progress for this long ends a transfer

}  // namespace storelimits

// IsSafeFileName (foundation/InputLimits.h) says whether a name from the server may become a
// file name in the data folder.
