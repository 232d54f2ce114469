// What the page tests share: the program started against a simulated controller, without one,
// or in demonstration mode; the page of a toolbar command shown; the operations the controller
// received since the page came up.
#pragma once

#include <QMouseEvent>
#include <functional>

#include "multilang/translate.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "ui/lpgdevdoc.h"
#include "ui/mainmenuview.h"

class CPageTestBase : public QObject {
  protected:
    void setUpHome() {
        m_home = std::make_unique<CTestHome>();
        m_pilot = std::make_unique<CDialogPilot>();
    }

    void tearDown() {
        application().exitInstance();
        if (m_sim) {
            m_sim->stop();
            m_sim.reset();
        }
        m_pilot.reset();
        m_home.reset();
    }

    // prepare sets the simulated controller up before the program finds it.
    bool startConnected(const diag_t& sample = makeSample(100, 40, 2000),
                        const linkTiming_t& timing = quickTiming(),
                        const std::function<void(CSimRunner&)>& prepare = {}) {
        m_sim = startSimulator(sample);
        if (prepare) {
            prepare(*m_sim);
        }
        startOptions_t options;
        options.portPath = m_sim->slavePath();
        options.language = LANG_PL;
        options.timing = timing;
        application().initInstance(options);
        m_sim->log().clear();
        return doc().isConnected();
    }

    bool startWithoutController() {
        m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
        startOptions_t options;
        options.language = LANG_PL;
        options.timing = quickTiming();
        application().initInstance(options);
        return !doc().isConnected();
    }

    bool startInDemonstration() {
        startOptions_t options;
        options.language = LANG_PL;
        options.demonstration = true;
        options.timing = quickTiming();
        application().initInstance(options);
        return doc().isDemo();
    }

    template <class TPage>
    TPage* show(commands::toolCommand_t page) {
        frame().showView(page);
        return qobject_cast<TPage*>(frame().currentView());
    }

    // The commands (or for writes the message types) the controller received, without the
    // diagnostic stream and the error polls.
    std::vector<operation_t> operations() const { return operationsOf(m_sim->log()); }
    size_t writesOf(uint8_t type) const {
        size_t n = 0;
        for (const operation_t& op : operations()) {
            n += op.type == type ? 1 : 0;
        }
        return n;
    }

    static void mouse(QWidget& widget, QEvent::Type type, const QPointF& at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

// For a procedure of hundreds of exchanges: time-outs with room for a busy machine, so that
// only a real loss of the line ends it.
inline linkTiming_t runTiming() {
    return linkTiming_t::scaled(0.3);
}
