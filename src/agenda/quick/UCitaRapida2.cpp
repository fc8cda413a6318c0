/*
 * Adds a lookup of professionals to the shared booking dialog and proposes the one configured for
 * this computer. An entry of the lookup pairs a professional with a speciality, so one choice
 * answers both professional() and module(). Those two read it by position, and complete() makes
 * sure beforehand that an entry was found.
 */
#include "agenda/quick/UCitaRapida2.h"

#include "controls/Controls.h"
#include "core/messages/Missatges.h"
#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"

TFCitaRapida2::TFCitaRapida2(QWidget* parent)
    : QuickAppointment("FCitaRapida2", "CR2", parent),
      EProfesional(new TEditFind("EProfesional", tr("Profesional"),
                                 {.O_SQLConsulta = "PROFESSIONALS_ESP",
                                  .O_SQLSentencia = R"(select prfnomcomplert, prfregistre, modregistre_nof
                                                       from wprofessionals_act_esp
                                                       where id_consulta = :codi and activo = 1)",
                                  .O_CodiVisible = false}))
{
    lay({forms::Item(EProfesional)});
}

int TFCitaRapida2::Mostrar(QDate day)
{
    m_day = day;
    return run() ? CitaRetornada : 0;
}

void TFCitaRapida2::formShow()
{
    QuickAppointment::formShow();
    db::Connection& db = DMArxius.FIBDades();
    const QString code =
        db.selectValue("select prfcodi from parametres_maquina where maquina = :maquina", {{"maquina", NomMaquina()}})
            .toString();
    // This compares texts, not numbers: an empty code and "0" both fail and leave the lookup as it
    // is, while "12" passes.
    if (code > "0") {
        // A professional may have several entries, one for each speciality, so the one marked
        // principal is proposed. The user can still pick another.
        const db::Value entry = db.selectValue(
            "select first 1 id_consulta from wprofessionals_act_esp where activo = 1 and prfcodi = :codi and principal = 1",
            {{"codi", code}});
        if (!entry.isNull())
            EProfesional->setCode(entry);
    }
    EPacient->EditCodi->setFocus();
}

bool TFCitaRapida2::complete()
{
    // The shared check runs first, so a missing patient is reported before a missing professional
    // and only one message appears at a time.
    if (!QuickAppointment::complete())
        return false;
    if (!EProfesional->found()) {
        MissatgeNum(81);
        EProfesional->EditDisplay->setFocus();
        return false;
    }
    return true;
}

int TFCitaRapida2::professional() const
{
    return EProfesional->Resultats[1].toInt();
}

// Column 2 of the lookup's query is the speciality and column 1 the professional, so the order of
// that select must be kept.
int TFCitaRapida2::module() const
{
    return EProfesional->Resultats[2].toInt();
}
