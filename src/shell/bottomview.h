// The live status bar under the page area: connection state, stored-errors indicator, fuel
// mode, the main live values of the newest diagnostic sample and the three buttons that switch
// the controller to petrol, automatic or LPG. Its first showing runs the program's start-up
// connection.
#pragma once

#include <QHash>
#include <QTimer>
#include <QWidget>

#include "multilang/texttables.h"
#include "shell/statustexts.h"

class CColourField;
class CLPGDevDoc;
class CMainFrame;
class QLabel;
class QPushButton;
struct diag_t;

class CBottomView : public QWidget, public CLPGBarTexts {
    Q_OBJECT

  public:
    // Control ids of the fields and buttons.
    static constexpr int CONNECTION_ID = 1112;
    static constexpr int MODE_ID = 1081;
    static constexpr int ERROR_ID = 1113;
    static constexpr int PETROL_BUTTON_ID = 1011;
    static constexpr int AUTO_BUTTON_ID = 1012;
    static constexpr int LPG_BUTTON_ID = 1013;
    static constexpr int PETROL_TIME_ID = 1110;
    static constexpr int LPG_TIME_ID = 1111;
    static constexpr int RPM_ID = 1108;
    static constexpr int PRESSURE_ID = 1304;
    static constexpr int REDUCER_TEMPERATURE_ID = 1303;
    static constexpr int LAMBDA_ID = 1305;
    // Design height of the pane.
    static constexpr int DESIGN_HEIGHT = 100;
    // How long a note stays over the live values.
    static constexpr int NOTICE_MS = 15000;

    explicit CBottomView(CMainFrame& frame, QWidget* parent = nullptr);

    // First showing: texts, scaling, fonts and colours, then the start-up connection: the
    // frame is stored in the document and applies the language, the ports are searched, and
    // the diagnostic stream or the reconnection timer starts.
    void initialUpdate();

    // The newest sample when the controller is connected; otherwise nothing changes.
    void updateFromSample();
    // The values of one sample, whatever the connection.
    void showSample(const diag_t& sample);
    void setConnected(bool connected);
    // Why the last search found no controller, port by port with the fixes, as the connection
    // field's tooltip; an empty text removes it.
    void setConnectionAdvice(const QString& advice);
    void setErrorIndicator(bool on);
    void showPetrol();
    void showLPG();
    // Label texts of the current language and the fields' texts translated again.
    void applyLanguage();
    // Tells the mechanic what the program did on its own: a note over the live values for
    // NOTICE_MS. The text arrives translated.
    void showNotice(const QString& text);
    // The note shown, or an empty text.
    QString notice() const;

    // Mode buttons: nothing when the controller is not connected or a recording plays.
    void onPetrolButton();
    void onAutoButton();
    void onLPGButton();

    CColourField* field(int id) const;
    QPushButton* button(int id) const;
    QString fieldText(int id) const;
    bool showsPetrol() const { return m_petrolLook; }
    bool showsConnected() const { return m_connected; }
    bool showsReplay() const { return m_replayLook; }
    bool showsErrors() const { return m_errors; }
    // The controller has told its error state / its fuel mode since the start.
    bool knowsErrors() const { return m_errorsKnown; }
    bool knowsMode() const { return m_modeKnown; }

  private:
    QString statusText(int id) const;
    void createControls();
    QLabel* addLabel(int id, const char* polish, const QRect& rect, Qt::Alignment alignment);
    CColourField* addValue(int id, const char* initial, const QRect& rect);
    QPushButton* addButton(int id, const char* polish, const QRect& rect);
    void startUp();
    void setFieldText(int id, const QString& text);
    void switchMode(bool (CLPGDevDoc::*operation)(), bool toLPG, const char* failure);
    void showFieldStates();
    static bool replaying();
    // The connection field's font and the mode buttons for a replay or a controller.
    void showReplayState();
    // Fonts that let this language's texts fit their fields and labels.
    void fitTexts();

    CMainFrame& m_frame;
    bool m_connected = false;
    bool m_errors = false;
    bool m_errorsKnown = false;
    bool m_petrolLook = true;
    bool m_replayLook = false;
    bool m_modeKnown = false;
    bool m_initialized = false;
    CColourField* m_notice = nullptr;
    // The fields by control id: they are written three times a second, and a search through
    // every child each time would cost more than the writing.
    QHash<int, CColourField*> m_fields;
    QTimer m_noticeTimer;
    QFont m_labelFont;
    QFont m_stateFont;
    QFont m_valueFont;
    // Quiet states are named too: a bare colour is easily mistaken for another.
    CStatusTexts m_statusTexts;
};
