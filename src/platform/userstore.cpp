/*
 * Keeps string pairs in a text file, one escaped key=value per line. Every get re-reads the whole
 * file. Every set rewrites the whole file through a temporary copy, which replaces the old file
 * only after a full write, sync and close.
 */
#include "platform/userstore.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/fileio.h"
#include "platform/folders.h"

namespace {

// Backslash, line feed and carriage return become two-character escapes, so any value stays on one
// line. '=' is left as it is, since load splits at the first one and keys may not hold it.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses escape: \n and \r become line breaks, any other escaped character stands for itself,
// and a lone trailing backslash is kept.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

CUserStore::CUserStore() : m_file(defaultPath()) {}

CUserStore::CUserStore(std::filesystem::path file) : m_file(std::move(file)) {}

std::filesystem::path CUserStore::defaultPath() {
    return configFolder() / "ORVEN.conf";
}

std::map<std::string, std::string> CUserStore::load() const {
    std::map<std::string, std::string> entries;
    std::ifstream in(m_file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Lines without '=' and comment lines starting with '#' are skipped; a missing file gives
        // an empty map.
        if (eq == std::string::npos || line.empty() || line[0] == '#') {
            continue;
        }
        // When a key appears twice, emplace keeps its first occurrence.
        entries.emplace(unescape(line.substr(0, eq)), unescape(line.substr(eq + 1)));
    }
    return entries;
}

std::string CUserStore::get(const std::string& key, const std::string& fallback) const {
    const auto entries = load();
    const auto found = entries.find(key);
    return found == entries.end() ? fallback : found->second;
}

bool CUserStore::set(const std::string& key, const std::string& value) const {
    // An empty key or a key with '=' would not read back as the same key, so it is refused.
    if (key.empty() || key.find('=') != std::string::npos) {
        return false;
    }
    auto entries = load();
    // Other entries are kept, and the map writes them sorted by key.
    entries[key] = value;
    std::ostringstream text;
    for (const auto& [k, v] : entries) {
        text << escape(k) << '=' << escape(v) << '\n';
    }
    std::error_code ec;
    // A failure here shows up later, when the temporary file cannot be created.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    const std::string tmp = m_file.string() + ".tmp";
    const int fd = fileio::createOrTruncate(tmp, true);
    if (fd < 0) {
        return false;
    }
    bool ok = fileio::writeAll(fd, text.str());
    // Each step runs even after an earlier one failed, so the descriptor is always closed.
    ok = fileio::sync(fd) && ok;
    ok = fileio::close(fd) && ok;
    // replace is only tried once writing, syncing and closing all succeeded; otherwise the
    // temporary file is removed.
    if (!ok || !fileio::replace(tmp, m_file.string())) {
        fileio::remove(tmp);
        return false;
    }
    return true;
}
