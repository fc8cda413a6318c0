#include "patients/record/Patients.h"

#include <QCoreApplication>

namespace patients {

HistoryRange historyRange(db::Connection& db)
{
    const db::Row row = db.selectRow("select * from s_rangos where tabla = 'S_PACIENTS' and tipo = 'HISTORIA'");
    if (!row)
        return {};
    return {.lowest = row["minimo"].toInt(),
            .highest = row["maximo"].toInt(),
            .editable = row["editable"].toInt() == 1,
            .offersFreeNumbers = row["usa_huecos"].toInt() == 1 && row["automaticos"].toInt() == 0};
}

HistoryInUse::HistoryInUse(int history)
    : Error(QCoreApplication::translate("patients", "El número de historia %1 ya pertenece a otro paciente.")
                .arg(history))
{
}

int takeHistoryNumber(db::Connection& db, int typed)
{
    if (typed <= 0)
        return db.selectWriting("select registre from alta_historia(null, null)").at(0)[0].toInt();
    db.selectWriting("select tipo from s_rangos where tabla = 'S_PACIENTS' and tipo = 'HISTORIA' with lock");
    if (db.exists("select 1 from s_pacients where pachistorian = :historia", {{"historia", typed}}))
        throw HistoryInUse(typed);
    return typed;
}

void giveHistoryNumber(db::Connection& db, int patient, int typed)
{
    db::Transaction transaction(db);
    db.execute("execute procedure pacient_dona_historia(:pacient, :historia)",
               {{"pacient", patient}, {"historia", takeHistoryNumber(db, typed)}});
    transaction.commit();
}

int neighbourOf(db::Connection& db, int history, bool next)
{
    const char* sql = next ? "select first 1 pacregistre from s_pacients where pachistorian > :historia "
                             "order by pachistorian"
                           : "select first 1 pacregistre from s_pacients where pachistorian > 0 "
                             "and pachistorian < :historia order by pachistorian desc";
    return db.selectValue(sql, {{"historia", std::max(history, 0)}}).toInt();
}

void retariffPendingAppointments(db::Connection& db, int patient, int tariff)
{
    db.execute("update s_citacions set trfregistre = :tarifa where pacregistre = :pacient and citestat <= '1'",
               {{"tarifa", tariff}, {"pacient", patient}});
}

void handOverAppointments(db::Connection& db, int provisional, int patient)
{
    db.execute("update s_citacions set pacregistre = :pacient, "
               "pachistorian = (select pachistorian from s_pacients where pacregistre = :pacient) "
               "where pacregistre = :provisional",
               {{"pacient", patient}, {"provisional", provisional}});
}

void discardUnsavedPatient(db::Connection& db, int patient)
{
    db.execute("delete from s_pacients_vies where pacregistre = :pacient "
               "and not exists (select 1 from s_pacients where pacregistre = :pacient)",
               {{"pacient", patient}});
}

int deleteStaleProvisionals(db::Connection& db, QDate date)
{
    const db::Rows stale = db.select(R"(
        select pacregistre from s_pacients p
        where pachistorian < 0 and pacregistre + 0 > 0
          and (select max(citdata) from s_citacions where pacregistre = p.pacregistre and citacumulada = '0') <= :data)",
                                     {{"data", date}});
    int deleted = 0;
    for (const db::Row& patient : stale) {
        try {
            db.execute("execute procedure pacients_borrar_sinhistoria(:pacient)", {{"pacient", patient[0]}});
            ++deleted;
        } catch (const db::Error& error) {
            if (error.isConnectionLost())
                throw;
        }
    }
    return deleted;
}

QStringList dataSummary(db::Connection& db, int patient)
{
    QStringList lines;
    for (const db::Row& row : db.select("select * from fusio_treu_moviments(:pacient)", {{"pacient", patient}}))
        // The program's own rows name each kind in Spanish; the catalogue has them in the program's language.
        lines << QCoreApplication::translate("patients", row["concepto"].toString().toUtf8()) + " - " +
                     row["unitats"].toString();
    return lines;
}

void mergePatients(db::Connection& db, int merged, int destination)
{
    db.execute("execute procedure fusio_dades_pacients(:pac_fusionar, :pac_desti)",
               {{"pac_fusionar", merged}, {"pac_desti", destination}});
}

}  // namespace patients
