#include "controls/grid/DadesGrid.h"
#include "controls/lookup/UFConsultes.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "patients/record/UPacients2.h"
#include "patients/record/UfrPacients.h"
#include "support/LookupSearch.h"

namespace {

/// A patient near the middle of the clinic.
db::Row middlePatient(BenchClinic& clinic)
{
    return clinic.db.selectRow(R"(
        select first 1 pacregistre, pachistorian, paccognom1, pactelefon2, pacnif, paccognoms from s_pacients
        where pachistorian >= (select max(pachistorian) / 2 from s_pacients) and pactelefon2 > ''
        order by pachistorian)");
}

/// Finds a patient in the lookup of the patient file, typing into the chosen column.
void findPatient(benchmark::State& state, const QString& field, const QString& column)
{
    BenchClinic clinic;
    measureLookupSearch(state, "PACIENTS_AMB_HISTORIA", field, middlePatient(clinic)[column].toString());
}

void FindAPatientBySurname(benchmark::State& state)
{
    findPatient(state, "PACNOMCOMPLERT", "paccognom1");
}
CLINIC_BENCHMARK(FindAPatientBySurname);

void FindAPatientByHistory(benchmark::State& state)
{
    findPatient(state, "PACHISTORIAN", "pachistorian");
}
CLINIC_BENCHMARK(FindAPatientByHistory);

void FindAPatientByTelephone(benchmark::State& state)
{
    findPatient(state, "PACTELEFON2", "pactelefon2");
}
CLINIC_BENCHMARK(FindAPatientByTelephone);

/// The statement behind the duplicates warning, for a new patient who shares a known one's surnames and mobile.
void CheckForDuplicates(benchmark::State& state)
{
    BenchClinic clinic;
    const db::Row known = middlePatient(clinic);
    int found = 0;
    measure(state, [&] {
        found = DMArxius.FIBDades()
                    .select("select * from donem_duplicitat_pacients(:cognoms, :telefon, :nif) "
                            "where registre <> 0 order by ordre",
                            {{"cognoms", known["paccognoms"]}, {"telefon", known["pactelefon2"]}, {"nif", "00000000T"}})
                    .size();
    });
    EXPECT_GT(found, 0);
}
CLINIC_BENCHMARK(CheckForDuplicates);

void OpenAPatientsRecord(benchmark::State& state)
{
    BenchClinic clinic;
    const int patient = middlePatient(clinic)["pacregistre"].toInt();
    TfrPacients& frame = ObrirFormulari<TFPacients2>()->frame();
    measure(
        state, [&] { frame.showPatient(patient); }, [&] { frame.showPatient(0); });
    EXPECT_EQ(frame.patient(), patient);
}
CLINIC_BENCHMARK(OpenAPatientsRecord);

}  // namespace
