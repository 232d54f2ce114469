// Asks the user for the name of a settings file through the platform's file dialog.
#pragma once

#include <string>

class IUserHooks;

class COpenFile {
  public:
    // filter: "Description (*.ext)|*.ext|", already translated; extension without the point.
    COpenFile(std::string initialFolder, std::string filter, std::string defaultExtension,
              bool save);

    // The chosen full path, or "" when the user cancels. Titled "Zapisz jako" or "Otwórz".
    // A name chosen for saving without an extension gets the default one.
    std::string show(IUserHooks& hooks) const;

  private:
    std::string m_initialFolder;
    std::string m_filter;
    std::string m_defaultExtension;
    bool m_save;
};
