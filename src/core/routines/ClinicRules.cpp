/*
 * Answers questions about visits, tariffs and dates from the clinic's database, and rewrites a
 * patient's surname fields. Each function runs its own query on the connection from DMArxius and
 * keeps no result for later calls. The two settings come from the parametres row of terminal 1.
 */
#include "core/routines/ClinicRules.h"

#include "core/messages/Missatges.h"
#include "core/routines/Validation.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"

bool TeTractamentsOberts(int visit)
{
    return DMArxius.FIBDades().exists("select 1 from donem_tractaments_oberts(:visita, 0, 0)", {{"visita", visit}});
}

bool TarifesLliures()
{
    return DMArxius.FIBDades().selectValue("select bloqueo_tarifas from parametres where terminal = 1").toInt() == 0;
}

void SeparaCognoms(int patient)
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Row row =
        db.selectRow("select paccognoms, pacnif from s_pacients where pacregistre = :id", {{"id", patient}});
    if (patient <= 0 || !row)
        return;
    const QString surnames = row["paccognoms"].toString().trimmed();
    // "García de la Torre" is stored as "García" and "de la Torre". The document kind is 0 for an
    // accepted number, which includes any number while validation is switched off, and 2
    // otherwise.
    db.execute("update s_pacients set paccognom1 = :first, paccognom2 = :second, pdcregistre = :document "
               "where pacregistre = :id",
               {{"first", surnames.section(' ', 0, 0)},
                {"second", surnames.section(' ', 1).trimmed()},
                {"document", ValidaNIFSiCal(row["pacnif"].toString()) ? 0 : 2},
                {"id", patient}});
}

bool DadesModificables(bool showMessage, QDate date)
{
    const int days =
        DMArxius.FIBDades().selectValue("select lopd_caducidad_datos from parametres where terminal = 1").toInt();
    // Zero or fewer days means no limit. With 30 days, a visit of 1 March can be changed up to 30
    // March.
    if (days <= 0 || Clock::today() < date.addDays(days))
        return true;
    if (showMessage) {
        const QStringList words{strmsg(2150), strmsg(2274), QString::number(days), strmsg(2253)};
        Missatge(Msg::Attention, strmsgt(1), words.join(' '));
    }
    return false;
}
