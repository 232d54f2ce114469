/*
 * Builds the four labelled fields from a table of rows and tags each with its id, so the text
 * tables and field() can find them. The date is always read-only and the workshop name is
 * read-only unless it was proposed. Every edit reruns the mounting data check: OK is enabled, with
 * an empty tooltip, only when the check returns an empty refusal, and accept repeats the check.
 * Texts, colours and scaling are applied only after all controls exist.
 */
#include "ui/mountdatadlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/pagecolours.h"
#include "ui/qttextwindow.h"
#include "widgets/scaledform.h"
#include "widgets/screeninfo.h"

namespace {

// Design width of the dialog's fields.
constexpr int FIELD_WIDTH = 380;

// One row of the dialog: label id, field id, the label's first text and the length limit.
struct row_t {
    int labelId;
    int fieldId;
    const char* label;  // the layout's own text until the table's is applied
    int maxChars;       // 0: no limit of its own
};

// The same order as the values array in the constructor (date, workshop, injector size, engine);
// both are indexed by the same i.
constexpr row_t ROWS[] = {
    {CMountDataDlg::DATE_LABEL_ID, CMountDataDlg::DATE_ID, "Data montażu", 0},
    {CMountDataDlg::SERVICE_LABEL_ID, CMountDataDlg::SERVICE_ID,
     "Nazwa zakładu montującego (max. 22 znaki)", static_cast<int>(CMountData::SERVICE_MAX_CHARS)},
    {CMountDataDlg::INJ_SIZE_LABEL_ID, CMountDataDlg::INJ_SIZE_ID, "Rozmiar wtryskiwaczy LPG [mm]",
     static_cast<int>(CMountData::INJ_SIZE_MAX_CHARS)},
    {CMountDataDlg::ENGINE_LABEL_ID, CMountDataDlg::ENGINE_ID, "Pojemność silnika [cm3]",
     static_cast<int>(CMountData::ENGINE_MAX_CHARS)},
};

}  // namespace

CMountDataDlg::CMountDataDlg(bool nameProposed, const mountData_t& data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_nameProposed(nameProposed),
      m_ok(new QPushButton(QStringLiteral("OK"), this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Dane montażu"));
    const CScreenInfo& screen = CScreenInfo::instance();
    auto* layout = new QVBoxLayout(this);
    // Ordered like ROWS, so values[i] belongs to row i.
    const std::string values[] = {data.date, data.service, data.injSize, data.engine};
    for (size_t i = 0; i < std::size(ROWS); ++i) {
        const row_t& row = ROWS[i];
        auto* label = new QLabel(QString::fromUtf8(row.label), this);
        auto* field = new QLineEdit(this);
        CQtTextWindow::setCtrlId(*label, row.labelId);
        CQtTextWindow::setCtrlId(*field, row.fieldId);
        label->setBuddy(field);
        field->setMinimumWidth(screen.scaleX(FIELD_WIDTH));
        // A held workshop name is shown whole, whatever its length: it is not edited.
        const bool editable = row.fieldId != DATE_ID && (row.fieldId != SERVICE_ID || nameProposed);
        // The limit is set before the text, so an editable value longer than the limit is
        // shortened to it when shown.
        if (editable && row.maxChars > 0) {
            field->setMaxLength(row.maxChars);
        }
        field->setText(QString::fromStdString(values[i]));
        field->setReadOnly(!editable);
        if (!editable) {
            // Grey like the dialog, so that a field that cannot be edited looks it.
            QPalette palette = field->palette();
            palette.setColor(QPalette::Base, CPageColours::background());
            field->setPalette(palette);
        }
        // Connected after setText, so filling the field here does not call updateOk before every
        // field exists.
        connect(field, &QLineEdit::textChanged, this, &CMountDataDlg::updateOk);
        layout->addWidget(label);
        layout->addWidget(field);
        layout->addSpacing(screen.scaleY(4));
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CMountDataDlg::accept);

    // The toolkit's set-up, then the texts, then the read-only rule (above).
    CQtTextWindow window(*this);
    // The wrapper addresses controls by the ids set in the loop, so this must come after it.
    applyTexts(window);
    CPageColours::apply(*this);
    CScaledForm::scaleForm(*this);
    // Fixed to the size of the already scaled layout, so the dialog cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The first evaluation for the initial values, since no textChanged has fired yet.
    updateOk();
    // Focus goes to the first editable field: the workshop name when proposed, otherwise the
    // injector size.
    if (QLineEdit* first = field(nameProposed ? SERVICE_ID : INJ_SIZE_ID)) {
        first->setFocus();
    }
}

QLineEdit* CMountDataDlg::field(int id) const {
    return qobject_cast<QLineEdit*>(CQtTextWindow::findControl(*this, id));
}

mountData_t CMountDataDlg::data() const {
    // All four ids were given to fields in the constructor, so each lookup finds its line edit.
    const auto text = [this](int id) { return field(id)->text().toStdString(); };
    return {text(DATE_ID), text(SERVICE_ID), text(INJ_SIZE_ID), text(ENGINE_ID)};
}

void CMountDataDlg::updateOk() {
    // An empty text means accepted; otherwise the text is the reason, shown as OK's tooltip.
    const std::string refused = CMountData::check(data(), m_nameProposed);
    m_ok->setEnabled(refused.empty());
    // Why OK is not available, for whoever looks.
    m_ok->setToolTip(QString::fromStdString(refused));
}

void CMountDataDlg::accept() {
    // accept is a public slot and can be reached without the button; the repeated check keeps the
    // dialog open on refused fields.
    if (CMountData::check(data(), m_nameProposed).empty()) {
        QDialog::accept();
    }
}
