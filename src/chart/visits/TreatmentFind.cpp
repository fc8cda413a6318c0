/*
 * Sets up the lookup of a treatment code with two queries, one for a typed code and one for the
 * list to choose from. Both read tariff_treatments with the parameters that offer stores.
 */
#include "chart/visits/TreatmentFind.h"

namespace chart {

namespace {

// No dollar sign: the lookup takes one for a marker that has not been replaced. Treatment 0 is always there.
const char* const ByCode = R"(
    select t.tranom, t.trapeces, t.traregistre, t.traobturacio, t.trapont, t.trabonus, t.peptractamentbmp, t.travenda,
           t.pide_volante
    from (select cast(:code as varchar(8)) code from tractaments where traregistre = 0) typed
    join tariff_treatments(:speciality, :tariff, :on_date) t on t.tracodi = typed.code)";

}  // namespace

TreatmentFind::TreatmentFind(const QString& name, data::DataSet& lines, const QString& unknown)
    : TDBFind(name, tr("Tratamiento"), lines, "TRACODI",
              {.O_SQLConsulta = "TRACTAMENTS_TARIFA",
               .O_SQLSentencia = ByCode,
               .O_SQLAssignacions = {{2, "TRAREGISTRE"}},
               .WidthCodi = 8,
               .O_Majuscules = true,
               .O_MensaError = unknown})
{
    // The list is limited to offered treatments; the query for a typed code has no such condition.
    O_QueryEspecial =
        "select tranom, tracodi, preu from tariff_treatments(:speciality, :tariff, :on_date) where offered";
    // Gives the three parameters a value from the start, until the host calls offer with the
    // visit's own.
    offer(0, 0, {});
}

void TreatmentFind::offer(int speciality, int tariff, QDate date)
{
    // The names must match the markers in both queries. This replaces the whole set, so the three
    // are given together.
    params = {{"speciality", speciality}, {"tariff", tariff}, {"on_date", date}};
}

}  // namespace chart
