#include "store/BookCatalogue.h"

#include "store/StoreLimits.h"

namespace {

const PlistValue& EmptyArray() {
    static const PlistValue empty = PlistValue::Array({});
    return empty;
}

}  // namespace

bool BookCatalogue::TryRead(std::string_view bytes, std::shared_ptr<const BookCatalogue>& out,
                            std::string& error) {
    PropertyListLimits limits;
    limits.maxBytes = storelimits::kMaxCatalogueBytes;
    limits.maxDepth = inputlimits::kMaxCatalogueDepth;
    limits.maxValues = size_t(inputlimits::kMaxCatalogueValues);
    PlistValue root;
    if (!TryReadPropertyList(bytes, limits, root, error)) return false;
    if (!root.IsDictionary()) {
        error = "the root is not a dictionary";
        return false;
    }
    const PlistValue* revision = root.Find("Revision");
    if (revision == nullptr || revision->kind() != PlistValue::Kind::kInteger) {
        error = "no integer \"Revision\"";
        return false;
    }
    for (const char* key : {"Files", "Books"}) {
        const PlistValue* value = root.Find(key);
        if (value != nullptr && !value->IsArray()) {
            error = std::string("\"") + key + "\" is not an array";
            return false;
        }
    }
    auto catalogue = std::make_shared<BookCatalogue>();
    catalogue->m_revision = revision->AsInteger();
    catalogue->m_root = std::move(root);
    if (const PlistValue* files = catalogue->m_root.Find("Files")) {
        const auto& items = files->Items();
        catalogue->m_fileIndex.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const PlistValue* name = items[i].Find("Name");
            if (name != nullptr && name->IsString()) catalogue->m_fileIndex.emplace(name->AsString(), i);
        }
    }
    out = std::move(catalogue);
    return true;
}

const PlistValue& BookCatalogue::Books() const {
    const PlistValue* books = m_root.Find("Books");
    return books != nullptr ? *books : EmptyArray();
}

const PlistValue* BookCatalogue::FileEntry(std::string_view name) const {
    const auto it = m_fileIndex.find(name);
    if (it == m_fileIndex.end()) return nullptr;
    return &m_root.Find("Files")->Items()[it->second];
}

int64_t BookCatalogue::LengthOfFile(std::string_view name) const {
    const PlistValue* entry = FileEntry(name);
    const PlistValue* length = entry != nullptr ? entry->Find("Length") : nullptr;
    return length != nullptr && length->IsNumber() ? length->AsInteger() : 0;
}

const std::string* BookCatalogue::ShaOfFile(std::string_view name) const {
    const PlistValue* entry = FileEntry(name);
    const PlistValue* sha = entry != nullptr ? entry->Find("Sha") : nullptr;
    return sha != nullptr && sha->IsString() ? &sha->AsString() : nullptr;
}
