#include "platform/SettingsStore.h"

#include "foundation/ReplacementFile.h"
#include "platform/PosixFiles.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

using Json = nlohmann::json;

struct SettingsStore::Data {
    Json object = Json::object();  // invariant: always a JSON object
};

namespace {

// Leading decimal integer of text: optional blanks, optional '-', digits; wraps like int32.
int32_t LeadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

SettingsStore::SettingsStore() : m_data(std::make_unique<Data>()), m_dirty(false) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Load(const std::string& path) {
    m_path = path;
    m_problem.clear();
    m_dirty = false;
    m_data->object = Json::object();
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // no settings stored yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    Json parsed = Json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        m_data->object = std::move(parsed);
        return true;
    }
    // Keep the unreadable file for the user instead of overwriting it at the next save.
    std::string aside = path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr)));
    if (rename(path.c_str(), aside.c_str()) == 0)
        m_problem = "The settings file " + path + " could not be read; it was kept as " + aside +
                    " and default settings are used.";
    else
        m_problem = "The settings file " + path + " could not be read nor moved aside (" +
                    std::strerror(errno) + "); default settings are used.";
    return false;
}

bool SettingsStore::Save() {
    if (!m_dirty) return true;
    if (m_path.empty()) {
        m_problem = "The settings have no file to be saved in.";
        return false;
    }
    std::string text = m_data->object.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (!WriteFile(text)) return false;
    m_dirty = false;
    m_problem.clear();
    return true;
}

bool SettingsStore::WriteFile(const std::string& text) {
    std::string folder = FolderOfPath(m_path);
    if (!MakeFolderPath(folder)) {
        m_problem = "The settings folder " + folder + " could not be created.";
        return false;
    }
    ReplacementFile file;  // discards its temporary file unless committed
    if (!file.Open(String8(m_path.c_str()))) {
        m_problem = "The settings could not be saved in " + folder + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file.File()) == text.size();
    if (ok && m_beforeCommit) m_beforeCommit();
    if (!ok || !file.Commit()) {
        m_problem = "The settings could not be saved as " + m_path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

int32_t SettingsStore::GetInt(const char* key, int32_t def) const {
    auto it = m_data->object.find(key);
    if (it == m_data->object.end()) return def;
    const Json& value = *it;
    if (value.is_number_integer()) return static_cast<int32_t>(value.get<int64_t>());
    if (value.is_number_float())
        return static_cast<int32_t>(static_cast<int64_t>(value.get<double>()));
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return LeadingInt(value.get_ref<const std::string&>());
    return 0;
}

void SettingsStore::SetInt(const char* key, int32_t value) {
    m_data->object[key] = value;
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
    } else {
        out.Clear();
    }
}

void SettingsStore::SetText(const char* key, const String8& value) {
    m_data->object[key] = std::string(value.Text(), static_cast<size_t>(value.Length()));
    m_dirty = true;
}

void SettingsStore::Remove(const char* key) {
    if (m_data->object.erase(key) > 0) m_dirty = true;
}

bool SettingsStore::Contains(const char* key) const {
    return m_data->object.contains(key);
}
