// Test helpers: a temporary folder removed at the end, and environment variables restored.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

// The environment as the test's platform spells it.
inline void setEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

// On Windows, giving a variable an empty value through _putenv_s removes it.
inline void unsetEnv(const char* name) {
#ifdef _WIN32
    ::_putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

// Makes a uniquely named folder under the system temporary directory and deletes it, with
// everything in it, when destroyed.
class CTempDir {
  public:
    CTempDir() {
        std::random_device random;
        // Tries up to 100 random names, because create_directory returns false for a name that
        // already exists. If all attempts fail, path() is empty.
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto candidate =
                std::filesystem::temp_directory_path() / ("orven-test-" + std::to_string(random()));
            std::error_code ec;
            if (std::filesystem::create_directory(candidate, ec)) {
                m_path = candidate;
            }
        }
    }
    ~CTempDir() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing, so removal errors are
        // ignored.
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
        // Records whether the variable existed, so the destructor can tell an unset variable from
        // one that had a value.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        setEnv(name, value);
    }
    ~CScopedEnv() {
        if (m_old) {
            setEnv(m_name.c_str(), *m_old);
        } else {
            unsetEnv(m_name.c_str());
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
    // m_dir is declared first, so the folder exists before these paths are built. Members are
    // destroyed in reverse order, so the variables are restored before the folder is removed. The
    // config and data subfolders themselves are never created.
    CPrivateHome()
        : m_config("XDG_CONFIG_HOME", (m_dir.path() / "config").string()),
          m_data("XDG_DATA_HOME", (m_dir.path() / "data").string()) {}
    const std::filesystem::path& path() const { return m_dir.path(); }

  private:
    CTempDir m_dir;
    CScopedEnv m_config;
    CScopedEnv m_data;
};
