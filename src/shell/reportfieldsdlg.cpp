/*
 * Builds the dialog for the hand-over report's fields: one line edit per field id, filled from the
 * given hand-over and workshop values. The car's edits go in one group and the workshop's edits in
 * another. The edits are kept in m_fields by id, so handOver() and workshop() read them back by
 * the same ids the constructor used, trimmed. Labels, group titles and the cancel button go
 * through translate, so they follow the current language.
 */
#include "shell/reportfieldsdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "multilang/translate.h"

namespace {

// Turns a Polish text into the current language's text, as a QString.
QString say(const char* polish) {
    return QString::fromStdString(translate(polish));
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The labels of the fields, in the order of the field ids.
constexpr const char* LABELS[] = {
    "Numer rejestracyjny",
    "Numer VIN",
    "Marka i model",
    "Stan licznika [km]",
    "Klient",
    "Następny przegląd",
    "Nazwa",
    "Adres",
    "Telefon",
};

// Long enough for what people type, short enough for one line of the report.
constexpr int MAX_LENGTH = 80;

}  // namespace

CReportFieldsDlg::CReportFieldsDlg(const handOver_t& handOver, const workshop_t& workshop,
                                   bool proposedFromLast, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qt(CHandOverReport::title()));
    // The values are in field id order. values[i] fills the edit with id i, and LABELS[i] labels
    // it, so a new field needs field_t, this array and LABELS changed together.
    const std::array<std::string, FIELD_COUNT> values = {
        handOver.registration, handOver.vin,      handOver.makeModel,
        handOver.odometer,     handOver.customer, handOver.nextService,
        workshop.name,         workshop.address,  workshop.phone};
    auto* car = new QGroupBox(say("Samochód i klient"), this);
    auto* carForm = new QFormLayout(car);
    auto* shop = new QGroupBox(say("Warsztat"), this);
    auto* shopForm = new QFormLayout(shop);
    for (int id = 0; id < FIELD_COUNT; ++id) {
        auto* edit = new QLineEdit(qt(values[static_cast<size_t>(id)]), this);
        edit->setMaxLength(MAX_LENGTH);
        // The width is about 32 average characters; with 7-pixel characters, for example, that is
        // 224 pixels.
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
        // Ids below WORKSHOP_NAME (0 to 5) go into the car group, and the rest into the workshop
        // group.
        m_fields[static_cast<size_t>(id)] = edit;
        (id < WORKSHOP_NAME ? carForm : shopForm)->addRow(say(LABELS[id]), edit);
    }
    auto* layout = new QVBoxLayout(this);
    // The note appears only when the car's fields come from an earlier report.
    if (proposedFromLast) {
        auto* note = new QLabel(
            say("Pola samochodu zaproponowano z ostatniego raportu tego sterownika."), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addWidget(car);
    layout->addWidget(shop);
    auto* buttons = new QDialogButtonBox(this);
    // The OK text is not translated; only Cancel goes through say.
    m_ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(say("Anuluj"), QDialogButtonBox::RejectRole);
    // Being the default button, OK is the one Enter presses.
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Focus starts on the registration, the first of the car fields.
    m_fields[REGISTRATION]->setFocus();
}

// Reads the six car fields back, trimmed of leading and trailing spaces. The order in the braces
// must match handOver_t's members, as the constructor's values array does.
handOver_t CReportFieldsDlg::handOver() const {
    const auto text = [this](field_t id) { return m_fields[id]->text().trimmed().toStdString(); };
    return {text(REGISTRATION), text(VIN),      text(MAKE_MODEL),
            text(ODOMETER),     text(CUSTOMER), text(NEXT_SERVICE)};
}

// Reads the three workshop fields back, trimmed, in the same way.
workshop_t CReportFieldsDlg::workshop() const {
    const auto text = [this](field_t id) { return m_fields[id]->text().trimmed().toStdString(); };
    return {text(WORKSHOP_NAME), text(WORKSHOP_ADDRESS), text(WORKSHOP_PHONE)};
}
