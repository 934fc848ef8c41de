// The archive walk of book packages over minizip's reading side. The archive is read through an
// input layer of our own that counts every byte minizip takes from the file (or from memory),
// so the inflate ratio is judged on what was really read.
#include "shell/BookPackage.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/ConvertUTF.h"
#include "foundation/InputLimits.h"
#include "foundation/OutsideFile.h"
#include "foundation/VisibleText.h"

// The archive bytes in memory, read through minizip's file interface. Outside the anonymous
// namespace: PackageReader::Archive holds one.
struct PackageMemoryInput {
    const char* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
};

namespace {

using MemoryInput = PackageMemoryInput;

constexpr size_t kChunkBytes = 32768;  // bytes asked of the inflater at a time

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* in = static_cast<MemoryInput*>(stream);
    const uint64_t n = std::min<uint64_t>(size, in->size - in->position);
    std::memcpy(buffer, in->data + in->position, n);
    in->position += n;
    return uLong(n);
}

uLong ZCALLBACK WriteNothing(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
    return static_cast<MemoryInput*>(stream)->position;
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* in = static_cast<MemoryInput*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = in->position;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = in->size;
    if (offset > in->size || base > in->size - offset) return -1;
    in->position = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK MemoryError(voidpf, voidpf) {
    return 0;
}

// What a name's last component ends in.
enum class EntryKind { kOther, kBook, kPicture };

std::string_view LastComponent(std::string_view name) {
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

EntryKind KindOf(std::string_view name) {
    const std::string_view last = LastComponent(name);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return EntryKind::kOther;
    const std::string_view extension = last.substr(dot + 1);
    if (extension == "folian") return EntryKind::kBook;
    if (extension == "jpg" || extension == "png" || extension == "gif") return EntryKind::kPicture;
    return EntryKind::kOther;
}

std::string MiB(int64_t bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// A compression method's number as the archive gives it, with its usual name when it has one.
std::string MethodName(uLong method) {
    const char* name = method == 9    ? "deflate64"
                       : method == 12 ? "bzip2"
                       : method == 14 ? "LZMA"
                       : method == 93 ? "zstd"
                       : method == 95 ? "xz"
                       : method == 98 ? "PPMd"
                                      : nullptr;
    const std::string number = "method " + std::to_string(method);
    return name != nullptr ? number + ", " + name : number;
}

}  // namespace

// One open archive: the counting input layer, the minizip handle and the open entry, closed
// by the destructor on every path.
struct PackageReader::Archive {
    PackageMemoryInput memory;   // ReadBytes: the bytes; unused for a file
    zlib_filefunc64_def base{};  // the file or memory functions the counting layer calls
    uint64_t bytesRead = 0;      // archive bytes minizip has read so far
    unzFile zip = nullptr;       // the open archive; null when it did not open
    bool entryOpen = false;      // an entry is open (unzOpenCurrentFile succeeded)

    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive() {
        CloseEntry();
        if (zip != nullptr) unzClose(zip);
    }

    // Opens path through the counting layer over base (whose opaque is already set).
    void Open(const void* path) {
        zlib_filefunc64_def counting{};
        counting.zopen64_file = [](voidpf opaque, const void* name, int mode) -> voidpf {
            auto* self = static_cast<Archive*>(opaque);
            return self->base.zopen64_file(self->base.opaque, name, mode);
        };
        counting.zread_file = [](voidpf opaque, voidpf stream, void* buffer, uLong size) -> uLong {
            auto* self = static_cast<Archive*>(opaque);
            const uLong n = self->base.zread_file(self->base.opaque, stream, buffer, size);
            self->bytesRead += n;
            return n;
        };
        counting.zwrite_file = WriteNothing;
        counting.ztell64_file = [](voidpf opaque, voidpf stream) -> ZPOS64_T {
            auto* self = static_cast<Archive*>(opaque);
            return self->base.ztell64_file(self->base.opaque, stream);
        };
        counting.zseek64_file = [](voidpf opaque, voidpf stream, ZPOS64_T offset,
                                   int origin) -> long {
            auto* self = static_cast<Archive*>(opaque);
            return self->base.zseek64_file(self->base.opaque, stream, offset, origin);
        };
        counting.zclose_file = [](voidpf opaque, voidpf stream) -> int {
            auto* self = static_cast<Archive*>(opaque);
            return self->base.zclose_file(self->base.opaque, stream);
        };
        counting.zerror_file = [](voidpf opaque, voidpf stream) -> int {
            auto* self = static_cast<Archive*>(opaque);
            return self->base.zerror_file(self->base.opaque, stream);
        };
        counting.opaque = this;
        zip = unzOpen2_64(path, &counting);
    }

    // Closes the open entry; its checksum verdict (UNZ_CRCERROR when the whole entry was read
    // and does not match), or UNZ_OK when none was open.
    int CloseEntry() {
        if (!entryOpen) return UNZ_OK;
        entryOpen = false;
        return unzCloseCurrentFile(zip);
    }
};

PackageReader::PackageReader() = default;
PackageReader::~PackageReader() = default;

bool PackageReader::IsPlainEntryName(std::string_view name) {
    const auto* bytes = reinterpret_cast<const UTF8*>(name.data());
    if (ValidUTF8Length(bytes, name.size()) != name.size()) return false;
    if (name.empty() || name.front() == '/') return false;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    }
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return !part.empty();
        start = slash + 1;
    }
}

bool PackageReader::ReadFile(const std::string& path) {
    Archive archive;
    fill_fopen64_filefunc(&archive.base);
    // Opened as any file from outside: a FIFO or a device in the package's place is refused
    // without waiting on it.
    archive.base.zopen64_file = [](voidpf, const void* name, int mode) -> voidpf {
        if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
        OutsideOpen why;
        return OpenOutsideStream(static_cast<const char*>(name), INT64_MAX, why);
    };
    archive.Open(path.c_str());
    return ReadArchive(archive);
}

bool PackageReader::ReadBytes(std::string_view bytes) {
    Archive archive;
    archive.memory.data = bytes.data();
    archive.memory.size = bytes.size();
    archive.base.zopen64_file = OpenMemory;
    archive.base.zread_file = ReadMemory;
    archive.base.zwrite_file = WriteNothing;
    archive.base.ztell64_file = TellMemory;
    archive.base.zseek64_file = SeekMemory;
    archive.base.zclose_file = CloseMemory;
    archive.base.zerror_file = MemoryError;
    archive.base.opaque = &archive.memory;
    archive.Open("memory");
    return ReadArchive(archive);
}

void PackageReader::AddNote(std::string_view entry, std::string reason) {
    String8 visible;
    AppendVisibleText(entry.data(), int64_t(entry.size()), 200, visible);
    m_notes.push_back({std::string(visible.Text()), std::move(reason)});
}

bool PackageReader::ReadArchive(Archive& archive) {
    m_failure.clear();
    m_notes.clear();
    m_sources.clear();
    m_sourceNames.clear();
    m_pictureEntries.clear();
    m_bytesOut = 0;
    if (archive.zip == nullptr) {
        m_failure = "not a zip archive, cut short, or the file cannot be read";
        return false;
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive.zip, &global) != UNZ_OK) {
        m_failure = "the archive's directory cannot be read";
        return false;
    }
    if (global.number_entry > uint64_t(inputlimits::kMaxPackageEntries)) {
        m_failure = "the archive lists more than " +
                    std::to_string(inputlimits::kMaxPackageEntries) + " entries";
        return false;
    }
    if (global.number_entry == 0) return true;
    if (unzGoToFirstFile(archive.zip) != UNZ_OK) {
        m_failure = "the archive's directory is damaged";
        return false;
    }
    int entries = 0;
    for (;;) {
        if (++entries > inputlimits::kMaxPackageEntries) {
            m_failure = "the archive holds more than " +
                        std::to_string(inputlimits::kMaxPackageEntries) + " entries";
            return false;
        }
        unz_file_info64 info{};
        std::string name;
        bool listed = unzGetCurrentFileInfo64(archive.zip, &info, nullptr, 0, nullptr, 0, nullptr,
                                              0) == UNZ_OK;
        if (listed) {
            name.assign(info.size_filename + 1, '\0');
            listed = unzGetCurrentFileInfo64(archive.zip, &info, name.data(), uLong(name.size()),
                                             nullptr, 0, nullptr, 0) == UNZ_OK;
            name.resize(info.size_filename);
        }
        if (!listed) {
            // Without the entry's record there is no way on to the next one.
            AddNote(name,
                    "the archive's directory is damaged here; the entries after it are "
                    "not read");
            return true;
        }
        const EntryKind kind = KindOf(name);
        const bool wanted = kind != EntryKind::kOther && name.rfind("__", 0) != 0;
        if (wanted) {
            std::string data;
            if (!IsPlainEntryName(name)) {
                AddNote(name, "the name is not a plain file name");
            } else if ((info.flag & 1) != 0) {
                AddNote(name, "the entry is encrypted");
            } else if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
                // minizip would hand out the compressed bytes of other methods as they are.
                AddNote(name, "the entry is compressed (" + MethodName(info.compression_method) +
                                  ") in a way this program does not read");
            } else if (unzOpenCurrentFile(archive.zip) != UNZ_OK) {
                AddNote(name, "the entry does not open (damaged or an unknown compression)");
            } else {
                archive.entryOpen = true;
                if (!ReadEntryData(archive, name, uint32_t(info.crc), data)) {
                    if (!m_failure.empty()) return false;
                    data.clear();
                }
            }
            if (!data.empty() && kind == EntryKind::kBook) {
                data.erase(std::remove(data.begin(), data.end(), '\0'), data.end());
                String8 text;
                text.AssignBytes(data.data(), int(data.size()));
                text.ReplaceInvalidUTF8();
                m_sources.push_back(std::move(text));
                m_sourceNames.push_back(name);
            } else if (!data.empty()) {
                AddPicture(name, data);
            }
        }
        const int next = unzGoToNextFile(archive.zip);
        if (next == UNZ_END_OF_LIST_OF_FILE) return true;
        if (next != UNZ_OK) {
            AddNote(name,
                    "the archive's directory is damaged after this entry; the entries "
                    "after it are not read");
            return true;
        }
    }
}

bool PackageReader::ReadEntryData(Archive& archive, const std::string& name, uint32_t crc,
                                  std::string& data) {
    std::vector<char> chunk(kChunkBytes);
    int64_t entryBytes = 0;
    uLong crcRead = crc32(0, nullptr, 0);
    for (;;) {
        const int n = unzReadCurrentFile(archive.zip, chunk.data(), unsigned(chunk.size()));
        if (n == 0) break;
        if (n < 0) {
            archive.CloseEntry();
            AddNote(name, "the entry's data is damaged");
            return false;
        }
        entryBytes += n;
        m_bytesOut += n;
        if (m_bytesOut > inputlimits::kMaxPackageBytes) {
            archive.CloseEntry();
            m_failure = "the package inflates to more than " + MiB(inputlimits::kMaxPackageBytes);
            return false;
        }
        if (m_bytesOut >= inputlimits::kInflateRatioFrom &&
            uint64_t(m_bytesOut) > uint64_t(inputlimits::kMaxInflateRatio) * archive.bytesRead) {
            archive.CloseEntry();
            m_failure = "the package inflates to more than " +
                        std::to_string(inputlimits::kMaxInflateRatio) +
                        " times the bytes of the archive";
            return false;
        }
        if (entryBytes > inputlimits::kMaxPackageEntryBytes) {
            archive.CloseEntry();
            AddNote(name, "the entry is larger than " + MiB(inputlimits::kMaxPackageEntryBytes));
            return false;
        }
        crcRead = crc32(crcRead, reinterpret_cast<const Bytef*>(chunk.data()), uInt(n));
        data.append(chunk.data(), size_t(n));
    }
    // minizip checks the checksum only when the entry ends at the size its header declares:
    // the checksum is checked here on what was read, whatever sizes the headers give.
    const int verdict = archive.CloseEntry();
    if (verdict == UNZ_CRCERROR || uint32_t(crcRead) != crc) {
        AddNote(name, "the entry's checksum does not match its data");
        return false;
    }
    if (verdict != UNZ_OK) {
        AddNote(name, "the entry's data is damaged");
        return false;
    }
    return true;
}

void PackageReader::AddPicture(const std::string& name, std::string_view data) {
    // Judged by its header alone: its pixels are decoded when a page draws it, and only the
    // pictures drawn lately keep theirs (DecodedPictures.h), so a package may hold any number.
    // One picture may still declare at most kMaxPicturePixels, and the decoder holds to that.
    ImageHeader header;
    std::string error;
    if (!TryImageHeader(data, inputlimits::kMaxPicturePixels, header, error)) {
        AddNote(name, "the picture does not decode: " + error);
        return;
    }
    const std::string key(LastComponent(name));
    auto encoded = std::make_shared<EncodedImage>();
    encoded->name = key;
    encoded->bytes.assign(data);
    auto image = std::make_shared<DecodedImage>();
    image->width = int(header.width);
    image->height = int(header.height);
    image->encoded = std::move(encoded);
    m_pictureEntries.emplace_back(name, image);
    m_images[key] = std::move(image);
}

void PackageReader::NotePicturesThatDoNotDecode() {
    for (const auto& [entry, picture] : m_pictureEntries) {
        // One a later namesake replaced is not shown: that one is judged under its own entry.
        const auto shown = m_images.find(std::string(LastComponent(entry)));
        if (shown == m_images.end() || shown->second != picture) continue;
        DecodedImage pixels;
        std::string error;
        if (!TryDecodeImage(picture->encoded->bytes, inputlimits::kMaxPicturePixels, pixels, error))
            AddNote(entry, "the picture does not decode: " + error);
    }
}
