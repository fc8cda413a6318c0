/*
 * Edits one waiting-list entry, new or existing, and saves it through
 * agenda::waiting::saveEntry(). Mostrar() must run first: it sets the list and the entry's key,
 * where 0 means a new one, and fills the fields. The patient and the professional are typed as
 * codes, and their lookups leave the stored keys in Resultats, from which save() takes them. The
 * patient's lookup also supplies the tariff.
 */
#include "agenda/waiting/ULlistesNova.h"

#include "agenda/waiting/Waiting.h"
#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "patients/record/UPacients3.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"

using namespace forms;

// The order of the selected columns matters: Resultats[1] is read as the key of the professional
// or patient, and Resultats[2] as the patient's tariff.
TFLlistesNova::TFLlistesNova(QWidget* parent)
    : Dialog("FLlistesNova", tr("Alta en Lista "), parent), m_joined(new TDtLabel("eFecha", tr("Fecha de alta"))),
      m_priority(new controls::Choice("cbPrioridad", tr("Prioridad"))),
      m_remarks(new TEditLabelO("eObservaciones", tr("Observaciones"), {.MaxLength = 40})),
      m_professional(new TEditFind("eProfesional", tr("Profesional"),
                                   {.O_SQLConsulta = "PROFESSIONALS_ACTIUS",
                                    .O_SQLSentencia = "select prfnomcomplert, prfregistre from s_professionals "
                                                      "where prfcodi = :codi and activo = 1 and prfregistre > 0",
                                    .WidthCodi = 5})),
      m_patient(new TEditFind("ePaciente", tr("Paciente"),
                              {.O_SQLConsulta = "PACIENTS_ACTIUS_CODI",
                               .O_SQLSentencia = "select pacnomcomplert, pacregistre, trfregistre from s_pacients "
                                                 "where pachistorian = :codi and pachistorian > 0 and inactiu <> 1",
                               .WidthCodi = 7})),
      m_save(acceptButton("sbGrabar", tr("Grabar"), [this] { save(); }))
{
    Column{
        Row{m_joined, m_priority, stretch()},
        m_remarks,
        m_professional,
        m_patient,
        stretch(),
        Buttons{m_save, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    // The height of 0 gives way to the least height that the layout needs.
    resize(560, 0);
    m_patient->setOnClickAltas([this] { newPatient(); });
    m_patient->OnChange.add(this, [this] { patientChanged(); });
    m_patient->OnFound.add(this, [this] { patientChanged(); });
}

bool TFLlistesNova::Mostrar(int list, const QString& description, int entry)
{
    db::Connection& db = DMArxius.FIBDades();
    m_list = list;
    m_entry = entry;
    m_priority->setOptions(controls::Choice::optionsFrom(
        db.select("select estado, trim(nombre_estado('LISTAS_ESTADOS', estado)) from listas_estados order by estado")));
    m_priority->setValue(0);
    if (entry != 0) {
        setWindowTitle(tr("Edición Lista ") + description);
        // The left joins keep the entry's row even when it has no professional or patient; their
        // codes then come back null and the fields are left empty.
        const db::Row row = db.selectRow(R"(
            select l.lisdata, l.estado, l.lisref_externa, l.trfregistre, f.prfcodi, p.pachistorian
            from listas l
            left join s_professionals f on f.prfregistre = l.prfregistre and l.prfregistre > 0
            left join s_pacients p on p.pacregistre = l.pacregistre and l.pacregistre > 0
            where l.lisregistre = :entrada)",
                                         {{"entrada", entry}});
        m_joined->setDate(row["LISDATA"].toDate());
        m_priority->setValue(row["ESTADO"]);
        m_remarks->setText(row["LISREF_EXTERNA"].toString().trimmed());
        if (!row["PRFCODI"].isNull())
            m_professional->setCode(row["PRFCODI"]);
        if (!row["PACHISTORIAN"].isNull())
            m_patient->setCode(row["PACHISTORIAN"]);
        m_tariff = row["TRFREGISTRE"].toInt();
    } else {
        setWindowTitle(tr("Alta en Lista ") + description);
        m_joined->setDate(Clock::today());
    }
    // Sets the first state of the save button: disabled on a new entry, which has no patient yet.
    patientChanged();
    return exec() == Accepted;
}

// Runs both when the code changes and when its patient is found, as the tariff is known only after
// the lookup.
void TFLlistesNova::patientChanged()
{
    // A typed number is looked up on leaving the field, or by "Grabar".
    const QString code = m_patient->code().trimmed();
    if (!code.isEmpty() && m_patient->found() && m_patient->Resultats.size() >= 3)
        m_tariff = m_patient->Resultats[2].toInt();
    // Any code other than blank or "0" enables the button, even one not looked up yet. Requiring a
    // found patient would leave it disabled while the user is still in the field; save() makes the
    // full check.
    m_save->setEnabled(!code.isEmpty() && code != "0");
}

void TFLlistesNova::newPatient()
{
    TFPacients3 record(this);
    record.Origen = "AN";
    const int history = record.Nou();
    // The new patient is looked up by history number, as if typed, which fills Resultats. With 0
    // or less the field stays as it was.
    if (history > 0)
        m_patient->ConsultaCodi(QString::number(history));
}

void TFLlistesNova::save()
{
    // finishTyping() comes first so that found() and Resultats belong to the code on screen. All
    // three columns are needed, as the key and the tariff are read by position below.
    if (!m_patient->finishTyping() || !m_patient->found() || m_patient->Resultats.size() < 3)
        throw Abort();
    m_tariff = m_patient->Resultats[2].toInt();
    const QDate joined = m_joined->date();
    if (!joined.isValid()) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("Debes indicar una fecha correcta"));
        m_joined->setFocus();
        throw Abort();
    }
    m_professional->finishTyping();
    // The professional is optional: with no code, or one that gave no result, the entry is stored
    // with 0.
    const bool hasProfessional = !m_professional->code().isEmpty() && m_professional->Resultats.size() >= 2;
    // A key of 0 makes saveEntry() insert, and any other makes it update that entry.
    agenda::waiting::saveEntry(DMArxius.FIBDades(),
                               {.key = m_entry,
                                .list = m_list,
                                .patient = m_patient->Resultats[1].toInt(),
                                .tariff = m_tariff,
                                .professional = hasProfessional ? m_professional->Resultats[1].toInt() : 0,
                                .joined = joined,
                                .priority = m_priority->value().toInt(),
                                .remarks = m_remarks->text().trimmed(),
                                .user = FValors.Usuari});
    accept();
}
