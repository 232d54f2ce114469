// The program's message boxes: caption "ORVEN", owned by the main window when there is one.
// Texts arrive already translated.
#pragma once

#include <string>

class QWidget;

class CMessageBox {
  public:
    // An operation failed: error icon, OK.
    static void error(QWidget* owner, const std::string& text);
    // An error object's message or "Błąd krytyczny.": no icon, OK.
    static void plain(QWidget* owner, const std::string& text);
    // Yes and No, No the default: every question changes the controller, and Enter pressed
    // out of habit must not. True for Yes.
    static bool question(QWidget* owner, const std::string& text);
    // Advice that does not stop the work: warning icon, OK.
    static void warning(QWidget* owner, const std::string& text);
    // Information icon, OK.
    static void information(QWidget* owner, const std::string& text);

    static const char* caption() { return "ORVEN"; }
};
