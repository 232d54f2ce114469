// What the desktop program's tests share: the program's own application object as the test
// main, a private home with every port number mapped to nothing (or to a simulated controller),
// a simulated controller with a fixed diagnostic sample, a pilot that answers the program's
// dialogs as a user would, and the request log read as a list of operations.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "link/timing.h"
#include "platform/portmap.h"
#include "platform/userstore.h"
#include "shell/lpgdevapp.h"
#include "shell/noconnectiondlg.h"
#include "shell/reportfieldsdlg.h"
#include "sim/samplesource.h"
#include "sim/simrunner.h"
#include "support/scopedenv.h"

// The program's application object runs the tests, as it runs the program.
#define ORVEN_SHELL_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {           \
        CLPGDevApp app(argc, argv);             \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }

// A controller whose engine always reports the same sample.
class CFixedSampleSource : public ISampleSource {
  public:
    explicit CFixedSampleSource(const diag_t& sample) : m_sample(sample) {}
    diag_t nextSample(const controllerState_t& /*state*/) override { return m_sample; }

  private:
    diag_t m_sample;
};

// A sample with A_0 ticks of petrol, a correction word on entry 0 and an engine period.
inline diag_t makeSample(uint16_t a0, uint16_t correction, uint16_t period) {
    diag_t sample{};
    sample.inj[0].time = a0;
    sample.inj[0].correction = correction;
    sample.period = period;
    sample.reducerTempr = 61;
    sample.lpgTempr = 61;
    sample.pressure = 100;
    sample.lambda = 51;
    return sample;
}

// Answers the program's dialogs: the no-connection question, message boxes and the file
// dialog. Every message box text is recorded.
class CDialogPilot : public QObject {
  public:
    enum class noConnection_t { demonstration, withoutConnection, close };

    CDialogPilot() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start();
    }

    noConnection_t noConnectionAnswer = noConnection_t::withoutConnection;
    QMessageBox::StandardButton questionAnswer = QMessageBox::Yes;
    // A message box is answered with Enter, that is with its default button.
    bool answerWithEnter = false;
    QString fileToChoose;  // empty: cancel
    // Not 0: at the first question the program's process gets this signal and the question is
    // left open; one still open after SIGNAL_GRACE_MS is answered as usual and counted.
    int signalAtQuestion = 0;
    static constexpr int SIGNAL_GRACE_MS = 3000;
    int signalsSent = 0;
    int answeredAfterSignal = 0;

    int noConnectionQuestions = 0;
    QStringList diagnoses;  // the port doctor's text of each no-connection question
    int fileDialogs = 0;
    QStringList messages;

    // The report's fields dialog: what it proposed, then OK with these fields typed over the
    // proposal (when given), or Cancel.
    std::optional<handOver_t> reportFields;
    std::optional<workshop_t> workshopFields;
    bool cancelReport = false;
    int reportDialogs = 0;
    handOver_t proposedFields;
    workshop_t proposedWorkshop;
    QSize reportDialogSize;  // as it was shown

  private:
    void look() {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (!window->isVisible()) {
                continue;
            }
            const bool asks = qobject_cast<CNoConnectionDlg*>(window) != nullptr ||
                              qobject_cast<QMessageBox*>(window) != nullptr;
            if (asks && signalAtQuestion != 0) {
                if (signalsSent == 0) {
                    ++signalsSent;
                    m_sinceSignal.start();
                    ::kill(::getpid(), signalAtQuestion);
                    continue;
                }
                if (m_sinceSignal.elapsed() < SIGNAL_GRACE_MS) {
                    continue;
                }
                ++answeredAfterSignal;
            }
            if (auto* question = qobject_cast<CNoConnectionDlg*>(window)) {
                ++noConnectionQuestions;
                diagnoses << question->diagnosis();
                answer(*question);
            } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
                messages << box->text();
                if (answerWithEnter) {
                    QTest::keyClick(box, Qt::Key_Return);
                    continue;
                }
                QAbstractButton* button = box->button(questionAnswer);
                if (button == nullptr) {
                    button = box->button(QMessageBox::Ok);
                }
                button->click();
            } else if (auto* fields = qobject_cast<CReportFieldsDlg*>(window)) {
                ++reportDialogs;
                answer(*fields);
            } else if (auto* files = qobject_cast<QFileDialog*>(window)) {
                ++fileDialogs;
                if (fileToChoose.isEmpty()) {
                    files->reject();
                } else {
                    files->selectFile(fileToChoose);
                    static_cast<QDialog*>(files)->accept();
                }
            }
        }
    }

    void answer(CReportFieldsDlg& dialog) {
        proposedFields = dialog.handOver();
        proposedWorkshop = dialog.workshop();
        reportDialogSize = dialog.size();
        if (cancelReport) {
            dialog.reject();
            return;
        }
        const auto type = [&dialog](CReportFieldsDlg::field_t id, const std::string& text) {
            dialog.field(id)->setText(QString::fromStdString(text));
        };
        if (reportFields) {
            type(CReportFieldsDlg::REGISTRATION, reportFields->registration);
            type(CReportFieldsDlg::VIN, reportFields->vin);
            type(CReportFieldsDlg::MAKE_MODEL, reportFields->makeModel);
            type(CReportFieldsDlg::ODOMETER, reportFields->odometer);
            type(CReportFieldsDlg::CUSTOMER, reportFields->customer);
            type(CReportFieldsDlg::NEXT_SERVICE, reportFields->nextService);
        }
        if (workshopFields) {
            type(CReportFieldsDlg::WORKSHOP_NAME, workshopFields->name);
            type(CReportFieldsDlg::WORKSHOP_ADDRESS, workshopFields->address);
            type(CReportFieldsDlg::WORKSHOP_PHONE, workshopFields->phone);
        }
        dialog.okButton()->click();
    }

    void answer(CNoConnectionDlg& question) {
        switch (noConnectionAnswer) {
            case noConnection_t::demonstration:
                question.demonstrationButton()->click();
                break;
            case noConnection_t::withoutConnection:
                question.noConnectionButton()->click();
                break;
            case noConnection_t::close:
                question.close();
                break;
        }
    }

    QTimer m_timer;
    QElapsedTimer m_sinceSignal;
};

// A private home whose port numbers 1 to 7 lead nowhere until a test maps one.
class CTestHome {
  public:
    CTestHome() {
        for (unsigned n = 1; n <= 7; ++n) {
            mapPort(n, (m_home.path() / ("no-port-" + std::to_string(n))).string());
        }
    }
    void mapPort(unsigned number, const std::string& path) const {
        CUserStore().set(CPortMap::overrideKey(number), path);
    }
    std::string value(const std::string& key) const { return CUserStore().get(key); }
    const std::filesystem::path& path() const { return m_home.path(); }

  private:
    CPrivateHome m_home;
};

// The link's time constants shortened so that failures stay quick.
inline linkTiming_t quickTiming() {
    linkTiming_t timing = linkTiming_t::scaled(0.05);
    // Room for an answer on a busy machine: a late answer would be retried, and a test that
    // counts the requests sent would see the retry.
    timing.readTotalConstantMs = 250;
    return timing;
}

// A simulated controller paced like a fast line, so that the reader does not spin.
inline std::unique_ptr<CSimRunner> startSimulator(const diag_t& sample) {
    auto sim = std::make_unique<CSimRunner>(simOptions_t{115200});
    sim->model().setSampleSource(std::make_unique<CFixedSampleSource>(sample));
    sim->start();
    return sim;
}

// The requests of a log that are operations: without diagnostic samples and error polls.
struct operation_t {
    uint8_t type;
    uint8_t command;
    std::vector<uint8_t> payload;
};

inline std::vector<operation_t> operationsOf(const CRequestLog& log) {
    std::vector<operation_t> operations;
    for (const auto& request : log.entries()) {
        if (request.type == MSG_TYPE_COMMAND &&
            (request.command == CMD_DIAG || request.command == CMD_ERROR)) {
            continue;
        }
        operations.push_back({request.type, request.command, request.payload});
    }
    return operations;
}

inline CLPGDevApp& application() {
    return *static_cast<CLPGDevApp*>(QCoreApplication::instance());
}
