// The error codes page: the controller's fault memory as text, one fault a line, read again on
// request and every 40 refresh ticks, and cleared on request. The status bar's error indicator
// follows what was read.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "link/deviceerr.h"

#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class QPlainTextEdit;
class QPushButton;

class CErrCodesView : public CMainMenuView, public CErrCodesTexts {
    Q_OBJECT

  public:
    static constexpr int TEXT_ID = 1105;
    static constexpr int READ_ID = 1048;
    static constexpr int CLEAR_ID = 1011;
    static constexpr int REFRESH_TICKS = 40;

    explicit CErrCodesView(QWidget* parent = nullptr);

    // Every REFRESH_TICKS-th tick reads the fault memory again while connected.
    void updateView() override;
    // Title, texts, and the buttons enabled only while connected. The faults last read are
    // described again in the language now current.
    void activateView() override;

    void onRead();
    // The text goes in every case, also when the clearing failed.
    void onClear();

    // The decoders' description as lines for the text box: one fault a line, no empty lines.
    static QString faultLines(const std::string& description);

    QPlainTextEdit* textBox() const { return m_text; }
    QPushButton* readButton() const { return m_read; }
    QPushButton* clearButton() const { return m_clear; }

  protected:
    // A mechanic who opens the page wants the faults at once, not after the first refresh.
    void onInitialUpdate() override;

  private:
    void readErrors();
    void showErrors(const deviceErrors_t& errors);
    void enableButtons();

    // The bytes behind the text, while it shows them.
    std::optional<deviceErrors_t> m_shown;

    QPlainTextEdit* m_text;
    QPushButton* m_read;
    QPushButton* m_clear;
};
