/*
 * Keeps the strip's name, record flags and balance in step with one patient number, and turns its
 * buttons into signals for the owner. Auxiliar_Pac stores the number, reads the patient's row and
 * then calls MostraSaldo for the account; MostraSaldo can also be called alone when only the
 * balance has to be read again. setMode chooses the colour and which controls apply, and the
 * balance mark depends on the mode as well.
 */
#include "economics/frontdesk/patient/PatientPanel.h"

#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

using namespace forms;

namespace frontdesk {

namespace {

const QColor normalColour(0, 145, 192);
const QColor consultingColour(223, 50, 0);
const QColor commercialColour(255, 154, 53);

QString money(Decimal amount)
{
    // The sign is dropped because the words and the colour of the mark already say who owes whom;
    // -30 and 30 give the same text.
    return amount.abs().format() + " €";
}

}  // namespace

PatientPanel::PatientPanel()
    : Panel("Panel15"), m_name(label({}, "lPacient")), m_caption(label({}, "RxLabel1")),
      m_balanceMark(label(tr(" S "), "LSaldo")), m_inactive(label(tr(" Paciente INACTIVO "), "lInactiu")),
      m_back(toolButton("sbCanvis", tr("Volver a la visita programada"), "go-home", [this] { emit backRequested(); })),
      m_previous(toolButton("sbPacAnt", tr("Paciente anterior"), "go-previous", [this] { emit previousRequested(); })),
      m_next(toolButton("sbPacPos", tr("Paciente siguiente"), "go-next", [this] { emit nextRequested(); })),
      m_commercial(new QCheckBox(tr("ver presupuestos comerciales")))
{
    // Without this Qt would not paint the palette's Window colour, which is what setMode changes.
    setAutoFillBackground(true);
    for (QLabel* text : {m_name, m_caption})
        text->setStyleSheet("color: white; font-weight: bold");
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_balanceMark->setStyleSheet("color: white; font-weight: bold; border-radius: 3px; padding: 1px 4px");
    m_inactive->setStyleSheet("color: white; background: rgb(120, 0, 0); font-weight: bold; padding: 1px 4px");
    Row{label(tr("Paciente seleccionado:"), "lSeleccionat"),
        m_name,
        m_back,
        toolButton("SpeedButton14", tr("Buscar un paciente no citado"), "edit-find",
                   [this] { emit searchRequested(); }),
        m_previous,
        m_next,
        toolButton("AdvGlowButton1", tr("Acceder a las observaciones del paciente"), "view-pim-notes",
                   [this] { emit observationsRequested(); }),
        stretch(),
        m_commercial,
        m_inactive,
        m_balanceMark,
        space(),
        m_caption}
        .attachTo(this, 4);
    // The label becomes a child of this panel when the row is attached, so the lookup by object
    // name has to come after attachTo.
    findChild<QLabel*>("lSeleccionat")->setStyleSheet("color: white");
    m_commercial->setObjectName("dxCheckbox1");
    m_commercial->setStyleSheet("color: white; font-weight: bold");
    m_commercial->hide();
    connect(m_commercial, &QCheckBox::toggled, this, &PatientPanel::commercialToggled);
    setMode(Mode::FollowingDay);
    Auxiliar_Pac(0);
}

void PatientPanel::setMode(Mode mode)
{
    m_mode = mode;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, mode == Mode::Consulting   ? consultingColour
                                       : mode == Mode::Commercial ? commercialColour
                                                                  : normalColour);
    setPalette(colours);
    m_back->setEnabled(mode == Mode::Consulting);
    m_back->setVisible(mode != Mode::Commercial);
    if (mode != Mode::Commercial && m_commercial->isChecked()) {
        // The signal is blocked because this untick follows from the mode change; otherwise
        // commercialToggled would reach the owner as if the user had switched the box off.
        const QSignalBlocker quiet(m_commercial);
        m_commercial->setChecked(false);
    }
}

void PatientPanel::offerCommercial(bool offered)
{
    // A ticked box stays visible even when it is no longer offered, so that the user can still
    // untick it.
    m_commercial->setVisible(offered || m_commercial->isChecked());
}

void PatientPanel::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void PatientPanel::Auxiliar_Pac(int patient)
{
    m_patient = patient;
    // Number 0 gives no row, and the branches for an empty row below then reset everything:
    // history 0, flags false, no name and the inactive label hidden.
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select pacnomcomplert, pachistorian, pac_historia_visible, pacvolfactura, coalesce(inactiu, 0) inactiu "
        "from s_pacients where pacregistre = :patient and :patient <> 0",
        {{"patient", patient}});
    m_history = !row ? 0 : row["pachistorian"].toInt();
    m_historyVisible = row && row["pac_historia_visible"].toInt() != 0;
    m_wantsInvoices = row && row["pacvolfactura"].toString() == "1";
    m_name->setText(
        !row ? QString()
             : QString("%1  %2").arg(row["pac_historia_visible"].toString(), row["pacnomcomplert"].toString()));
    m_inactive->setVisible(row && row["inactiu"].toInt() == 1);
    MostraSaldo();
}

void PatientPanel::MostraSaldo()
{
    // The amount still open on the charges, with its sign turned: total 100, collected 60 and
    // deposit 10 give -(100 - 60 - 10) = -30, a debt. MostraSaldo relies on m_patient, so
    // Auxiliar_Pac sets that first.
    m_balance = m_patient == 0 ? Decimal()
                               : DMArxius.FIBDades()
                                     .selectValue("select -sum(total - total_cobrat - deposito) from carregs "
                                                  "where pacregistre = :patient",
                                                  {{"patient", m_patient}})
                                     .toDecimal();
    const bool inFavour = m_balance > 0;
    // The mode is read at this moment; setMode does not touch the mark, which follows a new mode
    // at the next call.
    m_balanceMark->setVisible(!m_balance.isZero() && m_mode != Mode::Commercial);
    // Keeps the first three declarations (text colour, weight and radius) and adds one background,
    // so repeated calls do not pile up backgrounds. The order of the declarations in the
    // constructor's style sheet therefore matters.
    m_balanceMark->setStyleSheet(m_balanceMark->styleSheet().section(';', 0, 2) +
                                 (inFavour ? "; background: rgb(0, 202, 101)" : "; background: rgb(204, 51, 74)"));
    const QString text = tr("Saldo ") + (inFavour ? tr("A SU FAVOR de ") : tr("DEUDOR de  ")) + money(m_balance);
    m_balanceMark->setToolTip(text);
    m_balanceMark->setText(" S  " + money(m_balance) + " ");
}

}  // namespace frontdesk
