/*
 * Copies one period of working hours, with its week, to a professional under a new name and new
 * dates. Mostrar() fixes the professional who receives it; the finder only changes whose periods
 * the grid lists, and the grid's current row is the period copied. Edits to the name or dates
 * switch the copy button on or off, and copy() closes the dialog as accepted only once
 * agenda::copyPeriod() reports success.
 */
#include "agenda/schedules/UCopiarHorarios.h"

#include "agenda/schedules/Schedules.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"

using namespace forms;

TFCopiarHorarios::TFCopiarHorarios(QWidget* parent)
    : Dialog("FCopiarHorarios", tr("Copiar HORARIO a "), parent),
      m_periods(DMArxius.FIBDades(), "select perregistre, pernom, perinici, perfinal from wperiodes "
                                     "where prfregistre = :prfregistre order by perinici"),
      m_source(new TEditFind("eProfessional", tr("Profesional"),
                             {.O_SQLConsulta = "PROFESSIONALS_00",
                              .O_SQLSentencia = "select prfnomcomplert from s_professionals "
                                                "where prfregistre = :codi and prfregistre <> 0",
                              .O_CodiVisible = false})),
      m_name(new TEditLabelO("eNom", tr("Nombre"), {.Majuscules = true, .MaxLength = 30})),
      m_first(new TDtLabel("eInici", tr("Fecha Inicio"), Clock::today())),
      m_last(new TDtLabel("eFinal", tr("Fecha Final"))),
      m_copy(button("sbCopiar", tr("Copiar"), "edit-copy", [this] { copy(); }))
{
    Column{
        m_source,
        grow(new TDadesGrid("gPeriodes", &m_periods,
                            {GridColumn("PERNOM", tr("Nombre periodo"), 24).stretch(),
                             {"PERINICI", tr("Fecha inicio"), 11},
                             {"PERFINAL", tr("Fecha final"), 11}})),
        Group{tr("Nuevo periodo"), Column{m_name, Row{m_first, m_last, stretch()}}},
        Buttons{m_copy, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(560, 420);

    // An empty code reads as professional 0, whose one period is the boxes'.
    m_source->OnChange.add(this, [this] {
        // toInt() gives 0 for a code that is no number, so that case becomes -1 too; code 12 stays
        // 12.
        m_periods.open({{"prfregistre", m_source->code().toInt() > 0 ? m_source->code().toInt() : -1}});
    });
    m_name->OnChange.add(this, [this] { followInput(); });
    m_first->OnChange.add(this, [this] { followInput(); });
    m_last->OnChange.add(this, [this] { followInput(); });
    m_last->OnExit.add(this, [this] { checkEnd(); });
    m_periods.open({{"prfregistre", -1}});
}

bool TFCopiarHorarios::Mostrar(int professional, const QString& name)
{
    m_target = professional;
    setWindowTitle(tr("Copiar HORARIO a ") + name);
    m_source->setCode(professional);
    m_periods.open({{"prfregistre", professional}});
    followInput();
    return run();
}

// Runs on each change to the name or the dates. A period of a single day passes, since first may
// equal last, while a name of blanks alone does not.
void TFCopiarHorarios::followInput()
{
    const QDate first = m_first->date();
    const QDate last = m_last->date();
    m_copy->setEnabled(first.isValid() && last.isValid() && first <= last && !m_name->text().trimmed().isEmpty());
}

// Waits until the end date is left, so that a date half typed raises no message; an empty end date
// passes here and only keeps the copy button off.
void TFCopiarHorarios::checkEnd()
{
    if (m_last->date().isValid() && m_last->date() < m_first->date()) {
        MissatgeNum(28);
        m_last->clear();
        throw Abort();
    }
}

void TFCopiarHorarios::copy()
{
    if (m_periods.isEmpty())
        return;
    db::Connection& db = DMArxius.FIBDades();
    const QDate first = m_first->date();
    const QDate last = m_last->date();
    // The overlap is looked for among the receiving professional's periods, not the source's, and
    // before the question, so that nobody confirms a copy that the dates already rule out.
    if (agenda::overlapsPeriod(db, m_target, first, last)) {
        MissatgeNum(29);
        return;
    }
    if (!PreguntaSiNo(tr("Quieres copiar el horario seleccionado?")))
        return;
    if (!agenda::copyPeriod(db, m_periods["PERREGISTRE"].toInt(), m_target, m_name->text().trimmed(), first, last)) {
        MissatgeNum(29);
        return;
    }
    accept();
}

void TFCopiarHorarios::formClose()
{
    core::audit(windowTitle(), "SALE");
}
