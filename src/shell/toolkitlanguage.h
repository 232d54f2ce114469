// The language of the toolkit's own texts (standard buttons, the file dialog): the toolkit's
// translation for the current language when the system has it, its English texts otherwise.
#pragma once

#include <QTranslator>

class CToolkitLanguage {
  public:
    CToolkitLanguage() = default;
    ~CToolkitLanguage();
    CToolkitLanguage(const CToolkitLanguage&) = delete;
    CToolkitLanguage& operator=(const CToolkitLanguage&) = delete;

    // Installs the translation of a language index; true when one was found.
    bool apply(int language);

  private:
    QTranslator m_translator;
    bool m_installed = false;
};
