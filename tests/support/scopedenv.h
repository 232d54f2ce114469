// Test helpers: a temporary folder removed at the end, and environment variables restored.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class CTempDir {
  public:
    CTempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orven-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

class CScopedEnv {
  public:
    CScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnv() {
        if (m_old) {
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name.c_str());
        }
    }
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

  private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// A private per-user configuration and data folder for one test.
class CPrivateHome {
  public:
    CPrivateHome()
        : m_config("XDG_CONFIG_HOME", (m_dir.path() / "config").string()),
          m_data("XDG_DATA_HOME", (m_dir.path() / "data").string()) {}
    const std::filesystem::path& path() const { return m_dir.path(); }

  private:
    CTempDir m_dir;
    CScopedEnv m_config;
    CScopedEnv m_data;
};
