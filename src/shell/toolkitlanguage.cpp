/*
 * Puts Qt's own texts into the program's language. It loads qtbase_ plus a locale name from Qt's
 * translations directory and installs it as an application translator. For a language without a
 * locale name here, Qt's texts stay untranslated.
 */
#include "shell/toolkitlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "multilang/translate.h"

namespace {

const char* localeName(int language) {
    switch (language) {
        case LANG_PL:
            return "pl";
        case LANG_RU:
            return "ru";
        case LANG_IT:
            return "it";
        case LANG_DE:
            return "de";
        default:
            return nullptr;
    }
}

}  // namespace

CToolkitLanguage::~CToolkitLanguage() {
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
    }
}

// The old translator is removed first, so a language without a name, or a failed load, leaves Qt
// untranslated rather than in the previous language.
bool CToolkitLanguage::apply(int language) {
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    const char* name = localeName(language);
    if (name == nullptr) {
        return false;
    }
    // For example, LANG_DE loads "qtbase_de" from QLibraryInfo's translations path.
    if (!m_translator.load(QStringLiteral("qtbase_") + QLatin1String(name),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // m_installed records whether installation succeeded, so the destructor and the next apply
    // remove only a translator that is actually installed.
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}
