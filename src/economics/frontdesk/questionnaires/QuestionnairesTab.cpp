/*
 * Hosts the questionnaires' frame in a tab and prepares it for one patient. showFor turns the
 * appointment into a visit, fills the frame's fields and only then opens it; the editing state is
 * passed on from the frame, both as a signal and as a query.
 */
#include "economics/frontdesk/questionnaires/QuestionnairesTab.h"

#include "chart/visits/Visits.h"
#include "chart/workspace/QuestionnairesPage.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"
#include "platform/forms/Layout.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"

namespace frontdesk {

QuestionnairesTab::QuestionnairesTab()
    : m_frame(new TfrZezozudadaruz(DMArxius.FIBDades(), chart::questionnaireServices()))
{
    m_frame->setObjectName("frZezozudadaruz1");
    forms::Column{forms::grow(m_frame)}.attachTo(this, 0);
    connect(m_frame, &TfrZezozudadaruz::editingChanged, this, &QuestionnairesTab::editingChanged);
}

void QuestionnairesTab::showFor(int patient, int cita, int professional, int module, bool readOnly)
{
    TfrZezozudadaruz& f = *m_frame;
    // These values stand when there is no appointment or when GeneraVisita returns no visit.
    f.visit = 0;
    f.date = Clock::now();
    if (cita > 0) {
        if (const std::optional<chart::AppointmentVisit> visit = chart::GeneraVisita(DMArxius.FIBDades(), cita)) {
            f.visit = visit->visit;
            // The day is the visit's but the time is the present one: a visit of 3 May opened at
            // 10:15 gives 3 May, 10:15.
            f.date = QDateTime(visit->date, Clock::now().time());
        }
    }
    f.professional = professional;
    f.module = module;
    // The desk passes whether the patient may only be looked at; the frame's switch says it may be edited.
    f.editable = !readOnly;
    f.caption = tr("Gestión integrada");
    f.Abrir(patient, "GI");
}

bool QuestionnairesTab::isEditing() const
{
    return m_frame->isEditing();
}

}  // namespace frontdesk
