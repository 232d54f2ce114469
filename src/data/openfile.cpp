/*
 * Wraps the platform file dialog reached through IUserHooks, keeping the dialog's settings and
 * adding the default extension to paths chosen for saving.
 */
#include "data/openfile.h"

#include <filesystem>
#include <utility>

#include "hooks/userhooks.h"
#include "multilang/translate.h"

COpenFile::COpenFile(std::string initialFolder, std::string filter, std::string defaultExtension,
                     bool save)
    : m_initialFolder(std::move(initialFolder)),
      m_filter(std::move(filter)),
      m_defaultExtension(std::move(defaultExtension)),
      m_save(save) {}

std::string COpenFile::show(IUserHooks& hooks) const {
    const std::string title = translate(m_save ? "Zapisz jako" : "Otwórz");
    std::string path =
        hooks.chooseFile(m_save, title, m_initialFolder, m_filter, m_defaultExtension);
    // A cancelled dialog stays "", and with the default "ext" a chosen "car" becomes "car.ext"
    // while "car.txt" keeps its own extension.
    if (m_save && !path.empty() && !m_defaultExtension.empty() &&
        !std::filesystem::path(path).has_extension()) {
        path += "." + m_defaultExtension;
    }
    return path;
}
