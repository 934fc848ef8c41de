// Book packages: zip archives written here with minizip's writer (and a few patched by hand),
// read back with the package reader. The book type of these tests is a list of the source's
// element texts, made by the book source reader; a text without elements is no book.
#include "shell/BookPackage.h"

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "PngBytes.h"
#include "ZipEntry.h"
#include "book/BookSourceReader.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "platform/DecodedPictures.h"
#include "shell/FolianPackage.h"
#include "support/CompressedBomb.h"
#include "support/ScratchFolder.h"

namespace {

struct TestBook {
    std::vector<std::string> elements;  // the text of each element, in order
};

std::unique_ptr<TestBook> ParseTestBook(const String8& source) {
    BookSourceReader reader;
    reader.OpenString(source);
    auto book = std::make_unique<TestBook>();
    for (; !reader.CurrentText().IsEmpty(); reader.NextElement())
        book->elements.emplace_back(reader.CurrentText().Text());
    if (book->elements.empty()) return nullptr;
    return book;
}

using TestPackage = BookPackage<TestBook>;

// A one-pixel GIF.
std::string Gif() {
    static const unsigned char kBytes[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF,
        0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
}

const char* const kBook = "::book\n\nA first paragraph.\n";

class BookPackageTest : public ::testing::Test {
  protected:
    // Writes entries as "package.zip" in the scratch folder; its path.
    std::string Package(const std::vector<ZipEntry>& entries) {
        const std::string path = m_folder.Path("package.zip");
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }
    std::string Bytes(const std::vector<ZipEntry>& entries) {
        return ReadWholeFile(Package(entries));
    }
    std::vector<std::string> ImageNames(const TestPackage& package) const {
        std::vector<std::string> names;
        for (const auto& [name, image] : package.Images()) names.push_back(name);
        return names;
    }
    std::vector<std::string> NoteNames(const TestPackage& package) const {
        std::vector<std::string> names;
        for (const PackageNote& note : package.Notes()) names.push_back(note.entry);
        return names;
    }

    ScratchFolder m_folder;
    TestPackage m_package{ParseTestBook};
};

using Names = std::vector<std::string>;

TEST_F(BookPackageTest, ReadsTheBookAndStoresPicturesUnderTheirBareNames) {
    const std::string path = Package({
        {"__MACOSX/._book.folian", "::other\n\nsystem file\n"},
        {"__MACOSX/images/._pic.png", "not a picture"},
        {"book.folian", kBook},
        {"images/pic.png", Png(3, 2)},
        {"images/deep/dot.gif", Gif()},
        {"__system.folian", "::third\n"},
    });
    auto book = m_package.ReadBookFromPackageAt(path);
    ASSERT_NE(book, nullptr) << m_package.Failure();
    EXPECT_EQ(book->elements, (Names{"::book", "A first paragraph."}));
    EXPECT_EQ(ImageNames(m_package), (Names{"dot.gif", "pic.png"}));
    EXPECT_TRUE(m_package.Notes().empty());
    EXPECT_TRUE(m_package.Failure().empty());
    const DecodedImage& pic = *m_package.Images().at("pic.png");
    EXPECT_EQ(pic.width, 3);
    EXPECT_EQ(pic.height, 2);
    // Kept as its bytes, decoded when drawn.
    EXPECT_TRUE(pic.rgba.empty());
    std::string why;
    const auto pixels = DecodedPictureCache::Shared().Pixels(m_package.Images().at("pic.png"), why);
    ASSERT_NE(pixels, nullptr) << why;
    EXPECT_EQ(pixels->rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(m_package.Images().at("dot.gif")->width, 1);
}

// Entries that are not read at all: each package holds a book so the read itself succeeds.
TEST_F(BookPackageTest, IgnoresEntriesThatAreNoBookOrPicture) {
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
    } cases[] = {
        {"extensions in capitals", {{"PIC.JPG", Png(1, 1)}, {"b.png.PNG", Png(1, 1)}}},
        {"other extensions", {{"notes.txt", "x"}, {"pic.jpeg", Png(1, 1)}, {"png", Png(1, 1)}}},
        {"folders and empty entries", {{"images/", ""}, {"empty.png", ""}, {"e.folian", ""}}},
        {"a folder named like a picture", {{"dir.png/", ""}}},
    };
    for (const auto& c : cases) {
        std::vector<ZipEntry> entries = c.entries;
        entries.push_back({"book.folian", kBook});
        TestPackage package(ParseTestBook);
        EXPECT_NE(package.ReadBookFromPackageBytes(Bytes(entries)), nullptr) << c.what;
        EXPECT_TRUE(package.Images().empty()) << c.what;
        EXPECT_TRUE(package.Notes().empty()) << c.what;
    }
}

TEST_F(BookPackageTest, WithoutABookGivesAReasonAndKeepsThePictures) {
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* failure;
        size_t pictures;
    } cases[] = {
        {"pictures only", {{"a.png", Png(1, 1)}}, "the package holds no book", 1},
        {"a book of blank lines",
         {{"a.png", Png(1, 1)}, {"b.folian", "\n \n"}},
         "no book element could be read from its book",
         1},
        {"a book only under __", {{"__x/b.folian", kBook}}, "the package holds no book", 0},
    };
    for (const auto& c : cases) {
        TestPackage package(ParseTestBook);
        EXPECT_EQ(package.ReadBookFromPackageBytes(Bytes(c.entries)), nullptr) << c.what;
        EXPECT_EQ(package.Failure(), c.failure) << c.what;
        EXPECT_EQ(package.Images().size(), c.pictures) << c.what;
    }
}

TEST_F(BookPackageTest, TheLastBookThatParsesWins) {
    // The entry the book came from is named among the package's book sources.
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* first;
        const char* entry;
        Names sources;
    } cases[] = {
        {"two books",
         {{"a.folian", "::one\n"}, {"b.folian", "::two\n"}},
         "::two",
         "b.folian",
         {"a.folian", "b.folian"}},
        {"a later book that does not parse",
         {{"a.folian", "::one\n"}, {"p/b.folian", "::two\n"}, {"c.png", Png(1, 1)},
          {"c.folian", "\n\n"}},
         "::two",
         "p/b.folian",
         {"a.folian", "p/b.folian", "c.folian"}},
        {"a book in a folder", {{"x/a.folian", "::one\n"}}, "::one", "x/a.folian", {"x/a.folian"}},
    };
    for (const auto& c : cases) {
        TestPackage package(ParseTestBook);
        auto book = package.ReadBookFromPackageBytes(Bytes(c.entries));
        ASSERT_NE(book, nullptr) << c.what;
        EXPECT_EQ(book->elements.front(), c.first) << c.what;
        EXPECT_EQ(package.BookEntry(), c.entry) << c.what;
        EXPECT_EQ(package.BookSourceNames(), c.sources) << c.what;
        // A later read without a book names none.
        EXPECT_EQ(package.ReadBookFromPackageBytes(Bytes({{"d.folian", "\n"}})), nullptr);
        EXPECT_EQ(package.BookEntry(), "") << c.what;
        EXPECT_EQ(package.BookSourceNames(), Names{"d.folian"}) << c.what;
    }
}

TEST_F(BookPackageTest, PicturesGatherOverReadsAndALaterOneReplacesItsNamesake) {
    ASSERT_NE(m_package.ReadBookFromPackageBytes(
                  Bytes({{"a/p.png", Png(1, 1)}, {"b/p.png", Png(2, 2)}, {"book.folian", kBook}})),
              nullptr);
    EXPECT_EQ(m_package.Images().at("p.png")->width, 2);
    EXPECT_EQ(m_package.ReadBookFromPackageBytes(Bytes({{"q.png", Png(4, 1)}})), nullptr);
    EXPECT_EQ(ImageNames(m_package), (Names{"p.png", "q.png"}));
}

// Pictures are kept as their bytes, judged by their headers, and decoded when drawn: a package
// of photos keeps every one of them, however many pixels they hold together (24 of 3000 x 3000
// were refused from the eighth on, "the package's pictures together have more than 67108864
// pixels"). One that does not decode is found by decoding each picture once, as a window tells
// it once it draws it; one a namesake replaced is not judged.
TEST_F(BookPackageTest, EveryPictureIsKeptAndThoseThatDoNotDecodeAreNoted) {
    // Its data's checksum broken (the chunk before the last 12 bytes): it does not decode.
    std::string cut = Png(8, 8);
    cut[cut.size() - 13] ^= 1;
    const std::string photo = Png(3000, 3000);
    std::vector<ZipEntry> photos;
    Names photoNames;
    for (int i = 1; i <= 24; ++i) {
        photoNames.push_back("photo" + std::to_string(100 + i) + ".png");
        photos.push_back({"photos/" + photoNames.back(), photo});
    }
    const std::string broken = "the picture does not decode: the image does not decode";
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        bool decodeAll;    // NotePicturesThatDoNotDecode after the read
        Names pictures;
        Names refused;     // entries noted
    } cases[] = {
        {"24 photos of 3000 x 3000", photos, false, photoNames, {}},
        {"a picture that does not decode", {{"bad.png", cut}, {"c.png", Png(6, 6)}}, false,
         {"bad.png", "c.png"}, {}},
        {"... decoded", {{"bad.png", cut}, {"c.png", Png(6, 6)}}, true, {"bad.png", "c.png"},
         {"bad.png"}},
        {"replaced by a namesake", {{"x/p.png", cut}, {"y/p.png", Png(6, 6)}}, true, {"p.png"}, {}},
        {"replacing a namesake", {{"x/p.png", Png(6, 6)}, {"y/p.png", cut}}, true, {"p.png"},
         {"y/p.png"}},
        {"the same broken picture again", {{"p.png", cut}, {"p.png", cut}}, true, {"p.png"},
         {"p.png"}},
    };
    for (const auto& c : cases) {
        TestPackage package(ParseTestBook);
        std::vector<ZipEntry> entries = c.entries;
        entries.push_back({"book.folian", kBook});
        ASSERT_NE(package.ReadBookFromPackageBytes(Bytes(entries)), nullptr) << c.what;
        if (c.decodeAll) package.NotePicturesThatDoNotDecode();
        EXPECT_EQ(ImageNames(package), c.pictures) << c.what;
        EXPECT_EQ(NoteNames(package), c.refused) << c.what;
        for (const PackageNote& note : package.Notes()) EXPECT_EQ(note.reason, broken) << c.what;
        for (const auto& [name, picture] : package.Images()) {
            EXPECT_TRUE(picture->rgba.empty()) << c.what << ": " << name;
            ASSERT_NE(picture->encoded, nullptr) << c.what << ": " << name;
            EXPECT_EQ(picture->encoded->name, name) << c.what;
        }
    }
    // The photos' sizes are their headers'; each decodes to its pixels when drawn.
    TestPackage package(ParseTestBook);
    photos.push_back({"book.folian", kBook});
    ASSERT_NE(package.ReadBookFromPackageBytes(Bytes(photos)), nullptr);
    const PackageImage& last = package.Images().at("photo124.png");
    EXPECT_EQ(last->width, 3000);
    EXPECT_EQ(last->height, 3000);
    std::string why;
    const auto pixels = DecodedPictureCache::Shared().Pixels(last, why);
    ASSERT_NE(pixels, nullptr) << why;
    EXPECT_EQ(pixels->rgba.size(), size_t(3000) * 3000 * 4);
    DecodedPictureCache::Shared().Clear();
}

TEST_F(BookPackageTest, BookTextIsRepairedBeforeItIsParsed) {
    std::string seen;
    BookPackage<TestBook> package([&seen](const String8& source) {
        seen.assign(source.Text(), size_t(source.Length()));
        return ParseTestBook(source);
    });
    static const char kText[] = "::book\n\nbad \xFF byte, cut \xE2\x82 and a NUL \0 end\n";
    const std::string text(kText, sizeof kText - 1);
    auto book = package.ReadBookFromPackageBytes(Bytes({{"b.folian", text}}));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(seen,
              "::book\n\nbad \xEF\xBF\xBD byte, cut \xEF\xBF\xBD\xEF\xBF\xBD and a NUL  end\n");
    EXPECT_EQ(book->elements.back(),
              "bad \xEF\xBF\xBD byte, cut \xEF\xBF\xBD\xEF\xBF\xBD and a NUL  end");
}

TEST_F(BookPackageTest, ArchivesThatDoNotOpenGiveAReason) {
    std::string whole = Bytes({{"book.folian", kBook}, {"p.png", Png(8, 8)}});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"text", "::book\n\nnot a zip\n"},
        {"nothing", ""},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"the end record alone", whole.substr(whole.size() - 22)},
        {"cut before the end record", whole.substr(0, whole.size() - 22)},
    };
    for (const auto& c : cases) {
        TestPackage package(ParseTestBook);
        EXPECT_EQ(package.ReadBookFromPackageBytes(c.bytes), nullptr) << c.what;
        EXPECT_FALSE(package.Failure().empty()) << c.what;
    }
    EXPECT_EQ(m_package.ReadBookFromPackageAt(m_folder.Path("missing.zip")), nullptr);
    EXPECT_EQ(m_package.Failure(), "not a zip archive, cut short, or the file cannot be read");
    EXPECT_EQ(m_package.ReadBookFromPackageAt(m_folder.Path("")), nullptr);  // a folder
}

// Flips the first byte of marker inside bytes.
void Damage(std::string& bytes, const std::string& marker) {
    const size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes[at] ^= 0x20;
}

TEST_F(BookPackageTest, ADamagedEntryIsSkippedNotTakenForItsEnd) {
    // A stored book whose data no longer matches its checksum: an earlier book stands in.
    std::string bytes = Bytes({{"a.folian", "::early\n", 0},
                               {"b.folian", "::late\n\nPARAGRAPH OF THE LATE BOOK\n", 0},
                               {"p.png", Png(1, 1)}});
    Damage(bytes, "PARAGRAPH OF THE LATE");
    auto book = m_package.ReadBookFromPackageBytes(bytes);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->elements.front(), "::early");
    ASSERT_EQ(NoteNames(m_package), (Names{"b.folian"}));
    EXPECT_EQ(m_package.Notes()[0].reason, "the entry's checksum does not match its data");
    EXPECT_EQ(ImageNames(m_package), (Names{"p.png"}));

    // A deflated entry whose stream is broken in the middle.
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
    std::string deflated = Bytes({{"a.folian", "::early\n"}, {"b.folian", "::late\n" + text}});
    const size_t middle = deflated.find("b.folian") + 200;
    for (size_t i = middle; i < middle + 40; ++i) deflated[i] = char(0xFF);
    book = m_package.ReadBookFromPackageBytes(deflated);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->elements.front(), "::early");
    EXPECT_EQ(NoteNames(m_package), (Names{"b.folian"}));
}

// Sets a field of entry name's local header, at offset in it, and the same field of its record
// in the archive's directory (two bytes further on there).
void SetEntryField(std::string& bytes, const std::string& name, size_t offset, int width,
                   uint32_t value) {
    int set = 0;
    for (const auto& [signature, nameAt, shift] :
         {std::tuple<std::string, size_t, size_t>{"PK\x03\x04", 30, 0},
          std::tuple<std::string, size_t, size_t>{"PK\x01\x02", 46, 2}}) {
        for (size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1)) {
            if (bytes.compare(at + nameAt, name.size(), name) != 0) continue;
            std::memcpy(bytes.data() + at + offset + shift, &value, size_t(width));
            ++set;
        }
    }
    ASSERT_EQ(set, 2) << name;
}

constexpr size_t kMethodField = 8;
constexpr size_t kCrcField = 14;
constexpr size_t kSizeField = 22;  // uncompressed

TEST_F(BookPackageTest, EntriesOfOtherCompressionMethodsAreSkippedWithANote) {
    std::string bytes = Bytes({{"a.folian", "::early\n", 0},
                               {"b.folian", "BZh91AY&SY of a bzip2 stream", 0},
                               {"p.png", Png(1, 1), 0},
                               {"q.png", Png(1, 1)}});
    SetEntryField(bytes, "b.folian", kMethodField, 2, 12);
    SetEntryField(bytes, "p.png", kMethodField, 2, 14);
    SetEntryField(bytes, "q.png", kMethodField, 2, 99);
    auto book = m_package.ReadBookFromPackageBytes(bytes);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->elements, Names{"::early"});
    EXPECT_TRUE(m_package.Images().empty());
    ASSERT_EQ(NoteNames(m_package), (Names{"b.folian", "p.png", "q.png"}));
    EXPECT_EQ(m_package.Notes()[0].reason,
              "the entry is compressed (method 12, bzip2) in a way this program does not read");
    EXPECT_EQ(m_package.Notes()[1].reason,
              "the entry is compressed (method 14, LZMA) in a way this program does not read");
    EXPECT_EQ(m_package.Notes()[2].reason,
              "the entry is compressed (method 99) in a way this program does not read");
}

// The checksum is checked on the bytes read, whatever sizes the headers declare.
TEST_F(BookPackageTest, AChecksumThatDoesNotMatchIsRefusedWhateverTheSizes) {
    const std::string late = "::late\n\nPARAGRAPH OF THE LATE BOOK\n";
    const struct {
        const char* what;
        int method;
        uint32_t size;  // the uncompressed size declared; 0: as written
    } cases[] = {
        {"stored", 0, 0},
        {"stored, declared larger", 0, uint32_t(late.size()) + 1000},
        {"deflated", Z_DEFLATED, 0},
        {"deflated, declared larger", Z_DEFLATED, uint32_t(late.size()) * 2},
    };
    for (const auto& c : cases) {
        std::string bytes = Bytes({{"a.folian", "::early\n", 0},
                                   {"b.folian", late, c.method},
                                   {"p.png", Png(1, 1), c.method}});
        SetEntryField(bytes, "b.folian", kCrcField, 4, 0x12345678);
        SetEntryField(bytes, "p.png", kCrcField, 4, 0x12345678);
        if (c.size != 0) {
            SetEntryField(bytes, "b.folian", kSizeField, 4, c.size);
            SetEntryField(bytes, "p.png", kSizeField, 4, c.size);
        }
        TestPackage package(ParseTestBook);
        auto book = package.ReadBookFromPackageBytes(bytes);
        ASSERT_NE(book, nullptr) << c.what;
        EXPECT_EQ(book->elements, Names{"::early"}) << c.what;
        EXPECT_TRUE(package.Images().empty()) << c.what;
        ASSERT_EQ(NoteNames(package), (Names{"b.folian", "p.png"})) << c.what;
        EXPECT_EQ(package.Notes()[0].reason, "the entry's checksum does not match its data")
            << c.what;
    }
}

TEST_F(BookPackageTest, EntryNamesThatAreNotPlainAreSkipped) {
    const std::vector<ZipEntry> entries = {
        {"../up.png", Png(1, 1)},   {"/abs.png", Png(1, 1)},   {"a\\b.png", Png(1, 1)},
        {"a/../b.png", Png(1, 1)},  {"./c.png", Png(1, 1)},    {"t\x01.png", Png(1, 1)},
        {"bad\xFF.png", Png(1, 1)}, {"../book.folian", kBook}, {"ok.png", Png(1, 1)},
    };
    EXPECT_EQ(m_package.ReadBookFromPackageBytes(Bytes(entries)), nullptr);
    EXPECT_EQ(ImageNames(m_package), (Names{"ok.png"}));
    EXPECT_EQ(NoteNames(m_package),
              (Names{"../up.png", "/abs.png", "a\\b.png", "a/../b.png", "./c.png", "t\\x01.png",
                     "bad\\xFF.png", "../book.folian"}));
    EXPECT_EQ(m_package.Notes()[0].reason, "the name is not a plain file name");
}

TEST(BookPackageNames, PlainEntryNames) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"p.png", true},
        {"a/b/p.png", true},
        {"..p.png", true},
        {"p..png", true},
        {"\xE5\x9B\xB3.png", true},
        {"", false},
        {"a/", false},
        {"..", false},
        {"a/..", false},
        {"/p.png", false},
        {"a//p.png", true},
        {"a\\p.png", false},
        {"p\x7F.png", false},
        {"p\n.png", false},
        {"\xC0\xAF.png", false},
        {"\xED\xA0\x80.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackageReader::IsPlainEntryName(c.name), c.plain) << c.name;
}

TEST_F(BookPackageTest, APictureDeclaringTooManyPixelsIsRefusedUndecoded) {
    auto book = m_package.ReadBookFromPackageBytes(Bytes({{"huge.png", Png(1, 1, 100000, 100000)},
                                                          {"junk.jpg", "\xFF\xD8\xFF junk"},
                                                          {"book.folian", kBook}}));
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(m_package.Images().empty());
    ASSERT_EQ(NoteNames(m_package), (Names{"huge.png", "junk.jpg"}));
    EXPECT_EQ(m_package.Notes()[0].reason,
              "the picture does not decode: image of 100000 x 100000 pixels is too large");
}

// A deflated entry written raw (nothing is compressed here): count copies of a block of 1 MiB,
// the block deflated once after a full flush and repeated.
struct RawEntry {
    std::string name;
    std::string block;  // 1 MiB
    int copies = 0;
};

bool WriteRawZip(const std::string& path, const std::vector<RawEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const RawEntry& entry : entries) {
        z_stream zs{};
        deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        const std::string packed = compressedbomb::DeflateBlock(zs, entry.block);
        deflateEnd(&zs);
        const uLong blockCrc =
            crc32(0, reinterpret_cast<const Bytef*>(entry.block.data()), uInt(entry.block.size()));
        uLong crc = 0;
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, Z_DEFLATED, 9, 1) == ZIP_OK;
        for (int i = 0; i < entry.copies && ok; ++i) {
            ok = zipWriteInFileInZip(zip, packed.data(), unsigned(packed.size())) == ZIP_OK;
            crc = crc32_combine(crc, blockCrc, z_off_t(entry.block.size()));
        }
        ok = ok && zipWriteInFileInZip(zip, "\x03\x00", 2) == ZIP_OK;  // a final, empty block
        ok = ok && zipCloseFileInZipRaw64(
                       zip, ZPOS64_T(entry.block.size()) * ZPOS64_T(entry.copies), crc) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// An entry of copies MiB of 'a'.
bool WriteBombZip(const std::string& path, const char* name, int copies) {
    return WriteRawZip(path, {{name, std::string(1 << 20, 'a'), copies}});
}

uint32_t Le32(const std::string& s, size_t at) {
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
void PutLe16(std::string& s, size_t at, uint16_t v) {
    std::memcpy(s.data() + at, &v, 2);
}
void PutLe32(std::string& s, size_t at, uint32_t v) {
    std::memcpy(s.data() + at, &v, 4);
}

// An archive of one entry whose directory lists it copies times under names of the same length
// ("b0000.folian", ...): every listed entry inflates the same few bytes of data again.
std::string OverlappingEntries(const std::string& single, int copies) {
    const size_t end = single.size() - 22;
    const uint32_t directorySize = Le32(single, end + 12);
    const uint32_t directoryAt = Le32(single, end + 16);
    const std::string record = single.substr(directoryAt, directorySize);
    std::string out = single.substr(0, directoryAt);
    for (int i = 0; i < copies; ++i) {
        std::string copy = record;
        char name[16];
        std::snprintf(name, sizeof name, "b%04d", i % 10000);
        std::memcpy(copy.data() + 46, name, 5);
        out += copy;
    }
    std::string eocd = single.substr(end);
    PutLe16(eocd, 8, uint16_t(copies));
    PutLe16(eocd, 10, uint16_t(copies));
    PutLe32(eocd, 12, uint32_t(record.size() * size_t(copies)));
    return out + eocd;
}

TEST_F(BookPackageTest, PackagesThatInflateTooMuchAreRefused) {
    // One entry of 2 GiB in about 2 MB.
    const std::string bomb = m_folder.Path("bomb.zip");
    ASSERT_TRUE(WriteBombZip(bomb, "book.folian", 2048));
    EXPECT_EQ(m_package.ReadBookFromPackageAt(bomb), nullptr);
    EXPECT_EQ(m_package.Failure(),
              "the package inflates to more than 100 times the bytes of the "
              "archive");

    // A few kilobytes whose 2,000 overlapping entries inflate to 2 GB.
    const std::string one = m_folder.Path("one.zip");
    ASSERT_TRUE(WriteBombZip(one, "b0000.folian", 1));
    const std::string overlapping = OverlappingEntries(ReadWholeFile(one), 2000);
    EXPECT_LT(overlapping.size(), 200u * 1024);
    EXPECT_EQ(m_package.ReadBookFromPackageBytes(overlapping), nullptr);
    EXPECT_EQ(m_package.Failure(),
              "the package inflates to more than 100 times the bytes of the "
              "archive");
}

// Entries within their own limit and a ratio under the limit, but more bytes in all than a
// package may inflate to.
TEST_F(BookPackageTest, APackageInflatingToTooManyBytesInAllIsRefused) {
    // 1 MiB blocks of 16 KiB of noise and zeros: about 60 to 1.
    std::string block(1 << 20, '\0');
    std::mt19937 random(36);
    for (size_t i = 0; i < 16384; ++i) block[i] = char(random());
    std::vector<RawEntry> entries;
    for (int i = 0; i < 5; ++i) entries.push_back({"p" + std::to_string(i) + ".png", block, 60});
    const std::string path = m_folder.Path("large.zip");
    ASSERT_TRUE(WriteRawZip(path, entries));
    EXPECT_EQ(m_package.ReadBookFromPackageAt(path), nullptr);
    EXPECT_EQ(m_package.Failure(), "the package inflates to more than 256 MiB");
    EXPECT_EQ(m_package.Notes().size(), 4u);  // the four whole entries are no pictures
}

TEST_F(BookPackageTest, AnEntryLargerThanTheLimitIsSkipped) {
    std::string noise(size_t(65) << 20, '\0');
    std::mt19937_64 random(36);
    for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
        const uint64_t v = random();
        std::memcpy(noise.data() + i, &v, 8);
    }
    const std::string path = Package({{"big.png", noise, 0}, {"book.folian", kBook}});
    noise.clear();
    auto book = m_package.ReadBookFromPackageAt(path);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(NoteNames(m_package), (Names{"big.png"}));
    EXPECT_EQ(m_package.Notes()[0].reason, "the entry is larger than 64 MiB");
}

// The program's own package reader makes a book of the book source entry.
TEST_F(BookPackageTest, TheProgramsPackagesGiveBooks) {
    const std::string path = Package({
        {"book/pics/board.png", Png(2, 2)},
        {"book/lesson.folian", "::book(#lesson)\n\n::chapter(#one)\n\nA paragraph.\n"},
    });
    FolianPackage package;
    std::unique_ptr<FlowBook> book = package.ReadBookFromPackageAt(path);
    ASSERT_NE(book, nullptr) << package.Failure();
    EXPECT_EQ(std::string(book->element.id.Text()), "lesson");
    ASSERT_EQ(book->Chapters().size(), 1u);
    EXPECT_EQ(std::string(book->Chapters()[0]->element.id.Text()), "one");
    EXPECT_EQ(package.Images().count("board.png"), 1u);

    // A package whose book entry holds no element (blank lines only) gives no book and says so.
    for (const char* source : {"\n\n", " \n\t\n"}) {
        FolianPackage empty;
        EXPECT_EQ(empty.ReadBookFromPackageAt(Package({{"b.folian", source}})), nullptr) << source;
        EXPECT_EQ(empty.Failure(), "no book element could be read from its book") << source;
    }
    // Any element read makes the book: the first one, of whatever type, is the book's.
    for (const char* source : {"::p Hello\n", "::chapter(#c1)\n\nText.\n", "Hello\n\nMore\n"}) {
        FolianPackage some;
        EXPECT_NE(some.ReadBookFromPackageAt(Package({{"b.folian", source}})), nullptr)
            << source << ": " << some.Failure();
    }
}

// A FIFO or a device in a package's place is refused at once, never waited on.
TEST_F(BookPackageTest, WhatIsNoFileIsRefusedUnread) {
    alarm(120);  // an open that waits on the FIFO again kills the test program: a failure
    const std::string fifo = m_folder.Path("fifo.folianz");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        FolianPackage package;
        EXPECT_EQ(package.ReadBookFromPackageAt(path), nullptr) << path;
        EXPECT_FALSE(package.Failure().empty()) << path;
    }
    alarm(0);
}

TEST_F(BookPackageTest, TooManyEntriesAreRefused) {
    std::vector<ZipEntry> entries;
    entries.push_back({"book.folian", kBook});
    for (int i = 0; i < 100000; ++i) entries.push_back({"n" + std::to_string(i) + ".txt", "", 0});
    const std::string path = Package(entries);
    EXPECT_EQ(m_package.ReadBookFromPackageAt(path), nullptr);
    EXPECT_EQ(m_package.Failure(), "the archive lists more than 10000 entries");
}

}  // namespace
