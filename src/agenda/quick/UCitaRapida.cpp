/*
 * Adds a choice of speciality to the shared booking dialog, for a professional that the host
 * fixes. Mostrar stores the professional and the day before running, because formShow needs the
 * first for its query and the booking needs both.
 */
#include "agenda/quick/UCitaRapida.h"

#include "controls/Controls.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"

#include <QComboBox>

TFCitaRapida::TFCitaRapida(QWidget* parent)
    : QuickAppointment("FCitaRapida", "CR1", parent), CB(new controls::Choice("CB", tr("Especialidad")))
{
    lay({forms::Item(CB)});
}

int TFCitaRapida::Mostrar(int professional, QDate day)
{
    Professional = professional;
    m_day = day;
    return run() ? CitaRetornada : 0;
}

void TFCitaRapida::formShow()
{
    QuickAppointment::formShow();
    CB->setOptions(controls::Choice::optionsFrom(DMArxius.FIBDades().select(
        R"(select e.modregistre, m.modnom from s_professionals_esp e join moduls m on m.modregistre = e.modregistre
           where e.prfregistre = :prof order by e.principal desc, m.modnom)",
        {{"prof", Professional}})));
    // The main speciality sorts first, so it is the one preselected. With a single speciality
    // there is nothing to choose: the list is disabled and the cursor goes to the patient.
    CB->Combo->setCurrentIndex(0);
    CB->setEnabled(CB->Combo->count() > 1);
    if (CB->Combo->count() == 1)
        EPacient->EditCodi->setFocus();
}

int TFCitaRapida::module() const
{
    return CB->value().toInt();
}
