/*
 * Shows the patient behind one appointment and leads on to the patient's record and the front
 * desk. showAppointment() clears the labels, reads everything in one select and fills them, while
 * m_cita remembers the appointment so that asking for it again costs no read. Double-clicks on
 * three of the labels arrive through eventFilter() and go to openRecord() or openFrontDesk().
 * After the remarks dialog or the record, m_cita is zeroed on purpose, so that showAppointment()
 * reads the same appointment afresh.
 */
#include "agenda/window/PatientPanel.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/windows/MainWindow.h"
#include "patients/record/UPacients3.h"
#include "patients/record/UPacientsObs.h"
#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"
#include "platform/richtext/Rtf.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>

namespace agenda {

using namespace forms;

namespace {

const QColor Band(0xEE, 0xDD, 0xBB);

QLabel* field(const QString& name, bool bold = false)
{
    // The name keeps its own hint; the other lines end in "…" where the panel is too narrow for them.
    QLabel* label = bold ? forms::label({}, name) : forms::elidingLabel({}, name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        // QFontInfo gives the pixel size in use even for a font set in points, where
        // QFont::pixelSize() is -1. The tenth is added in whole pixels: 13 becomes 14, but 9 stays
        // 9.
        font.setPixelSize(QFontInfo(font).pixelSize() * 11 / 10);
        label->setFont(font);
    }
    label->setMinimumWidth(40);
    // Ignored keeps the width of the text out of the layout's reckoning, so a long name or address
    // cannot widen the panel.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

}  // namespace

PatientPanel::PatientPanel(QWidget* parent)
    : QWidget(parent), m_name(field("PACNOMCOMPLERT", true)), m_history_(field("PAC_HISTORIA_VISIBLE", true)),
      m_phones(field("PACTELEFON1")), m_address(field("PACADRECA")), m_tariff(field("lbTarifa")),
      m_balance(field("SALDO", true)),
      m_remarks(toolButton("sbObsPac", tr("Observaciones del paciente"), "document-edit", [this] {
          TFPacientsObs remarks(window());
          remarks.Pacient = m_patient;
          remarks.exec();
          // Copied before the zeroing: showAppointment() would otherwise get 0 and only clear the
          // panel.
          const int cita = m_cita;
          m_cita = 0;
          showAppointment(cita);
      }))
{
    setObjectName("PPaciente");
    // Without this a child widget does not paint the Window colour of its palette, and the band
    // would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Band);
    setPalette(colours);
    // These two go back to the width of their text in place of the Ignored set by field(), and the
    // growing name and phones take what is left.
    for (QLabel* label : {m_history_, m_balance}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    Grid{{grow(m_name), m_history_}, {grow(m_phones), m_balance}, {span(m_address, 2)}, {grow(m_tariff), m_remarks}}
        .attachTo(this, 6);
    // The labels get the mouse events themselves, so the panel has to watch them to see a
    // double-click.
    for (QLabel* label : {m_name, m_history_, m_balance})
        label->installEventFilter(this);
    m_name->setToolTip(tr("Doble click para abrir la ficha del paciente"));
    // Comes last because it writes to the labels and the button, which must exist by then.
    clear();
}

void PatientPanel::clear()
{
    // A patient of 0 makes eventFilter() pass double-clicks on, so nothing opens from an empty
    // panel.
    m_patient = m_history = m_cita = 0;
    for (QLabel* label : {m_name, m_history_, m_phones, m_address, m_tariff, m_balance})
        label->clear();
    m_balance->setToolTip({});
    m_remarks->setEnabled(false);
    // The address line doubles as the place for this hint, in a muted colour that
    // showAppointment() must set back before it writes an address.
    m_address->setText(tr("El paciente de la cita escogida se ve aquí"));
    setTextColour(m_address, colours::mutedText);
}

void PatientPanel::showAppointment(int cita)
{
    // 0 is not cut short here: it goes through clear() even when m_cita is 0 already.
    if (cita == m_cita && cita != 0)
        return;
    clear();
    // Stored after clear(), which zeroes it, and before the select. An appointment found to have
    // no patient is remembered too, so asking for it again runs no second select.
    m_cita = cita;
    if (cita == 0)
        return;
    // The balance is the one the ledger keeps with the patient: summing the charges read all of their years.
    const db::Row row = DMArxius.FIBDades().selectRow(R"(
        select p.pacregistre, p.pachistorian, p.pac_historia_visible, p.pacnomcomplert, p.pactelefon1, p.pactelefon2,
               p.pacadreca, p.paccp, o.pobnom, o.pobprovincia, t.trfdescripcio, p.pacobservacions, -p.pacsaldo saldo
        from s_citacions c
        join s_pacients p on p.pacregistre = c.pacregistre
        left join s_poblacions o on o.pobregistre = p.pobregistre
        left join tarifes t on t.trfregistre = c.trfregistre
        where c.citregistre = :cita and c.pacregistre + 0 > 0)",
                                                      {{"cita", cita}});
    // The select leaves out an appointment whose pacregistre is not above 0. The panel then stays
    // as clear() left it, with the remarks button disabled.
    if (row["pacregistre"].isNull())
        return;
    m_patient = row["pacregistre"].toInt();
    m_history = row["pachistorian"].toInt();
    m_remarks->setEnabled(true);
    m_name->setText(row["pacnomcomplert"].toString());
    // Turned into plain text before the cut, so that the 400 characters of the tooltip are spent
    // on words and not on formatting.
    const QString remarks = richtext::toPlainText(row["pacobservacions"].toString()).trimmed();
    m_name->setToolTip(remarks.isEmpty()
                           ? tr("Doble click para abrir la ficha del paciente")
                           : remarks.left(400) + "\n\n" + tr("Doble click para abrir la ficha del paciente"));
    // The number on show comes from its own column, while the sign of m_history decides whether
    // there is a history at all.
    m_history_->setText(m_history < 0 ? tr("Sin historia") : tr("Hist. %1").arg(row["pac_historia_visible"].toInt()));
    QStringList phones;
    for (const char* column : {"pactelefon1", "pactelefon2"}) {
        if (const QString phone = row[column].toString().trimmed(); !phone.isEmpty())
            phones << phone;
    }
    m_phones->setText(phones.join("  ·  "));
    // The province is added only to a known town: "Alzira" and "Valencia" give "Alzira
    // (Valencia)", but a province alone is dropped.
    QString town = row["pobnom"].toString().trimmed();
    if (const QString province = row["pobprovincia"].toString().trimmed(); !town.isEmpty() && !province.isEmpty())
        town += " (" + province + ")";
    setTextColour(m_address, palette().color(QPalette::WindowText));
    // The pattern "." matches a text with at least one character, so the filter drops an empty
    // street or town and no stray comma is left.
    m_address->setText(
        QStringList{row["pacadreca"].toString().trimmed(), (row["paccp"].toString().trimmed() + ' ' + town).trimmed()}
            .filter(QRegularExpression("."))
            .join(", "));
    // This is the tariff of the appointment, joined through c.trfregistre, and not one kept with
    // the patient.
    m_tariff->setText(row["trfdescripcio"].toString().trimmed());
    const Decimal balance = row["saldo"].isNull() ? Decimal() : row["saldo"].toDecimal();
    m_balance->setText(tr("Saldo %1 €").arg(balance.format()));
    // The select turns the sign of pacsaldo round: a stored 30 arrives as -30 and shows in red as
    // a debt, a stored -30 shows in green as credit.
    const QColor colour = balance > Decimal() ? QColor(0x00, 0x80, 0x00) : balance < Decimal() ? QColor(Qt::red) : Band;
    setTextColour(m_balance, balance.isZero() ? palette().color(QPalette::WindowText) : colour);
    m_balance->setToolTip(balance > Decimal()   ? tr("SALDO A FAVOR - Doble click para acceder a facturación")
                          : balance < Decimal() ? tr("SALDO DEUDOR - Doble click para acceder a facturación")
                                                : tr("Doble click para acceder a facturación"));
}

bool PatientPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double-click with a patient on show is taken, and returning true keeps it from the
    // label. Of the watched labels the balance leads to the front desk, the name and the history
    // to the record.
    if (event->type() == QEvent::MouseButtonDblClick && m_patient > 0) {
        guarded([this, watched] { watched == m_balance ? openFrontDesk() : openRecord(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::function<void(int patient)>& PatientPanel::showAtFrontDesk()
{
    // One function shared by all panels, made at the first call and empty until the program
    // assigns it through the reference; openFrontDesk() checks for that.
    static std::function<void(int)> show;
    return show;
}

/// The balance leads to the patient's charges, when the user may open the front desk.
void PatientPanel::openFrontDesk()
{
    QAction* invoicing = core::mainAction("ActionFacturacio");
    if (!invoicing || !invoicing->isEnabled() || !showAtFrontDesk())
        return;
    // The action goes first, since the function called next needs the front desk open.
    invoicing->trigger();
    showAtFrontDesk()(m_patient);
}

void PatientPanel::openRecord()
{
    // A history of 0 opens nothing, while a negative one goes on to the question below.
    if (m_history == 0)
        return;
    // The record is the patient file's, and so are the rights that open it.
    if (!core::mainMenuReaches("ActionPacients"))
        return void(Missatge(Msg::NotAllowed, strmsgt(1), tr("No tiene permiso para acceder al archivo de pacientes")));
    TFPacients3 record(window());
    record.Origen = "AG";
    record.Pacient = m_patient;
    record.Historia = m_history;
    // A patient without a history is opened only if PreguntaNum() returns true; otherwise the
    // panel stays as it is and onRecordClosed is not called.
    if (m_history < 0 && !PreguntaNum(146))
        return;
    record.Mostra();
    // The record may have changed what the panel shows, so the same appointment is read again.
    const int cita = m_cita;
    m_cita = 0;
    showAppointment(cita);
    // Called after the panel has been read again, so a listener finds patient() and history() up
    // to date.
    if (onRecordClosed)
        onRecordClosed();
}

}  // namespace agenda
