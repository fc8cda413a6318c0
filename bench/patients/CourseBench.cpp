#include "patients/export/Export.h"
#include "patients/store/Archive.h"
#include "patients/store/Store.h"
#include "patients/summary/UfrResumHC.h"
#include "platform/report/preview/PreviewView.h"
#include "support/Bench.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

/// The patient with most visits: 500 in the large sample.
db::Row busiestPatient(BenchClinic& clinic)
{
    return clinic.db.selectRow("select first 1 v.pacregistre, p.pachistorian, count(*) visits from visites v "
                               "join s_pacients p on p.pacregistre = v.pacregistre where v.pacregistre > 0 "
                               "group by 1, 2 order by 3 desc");
}

/// The clinical course of every visit of the busiest patient, prepared for the screen.
void PrepareTheCourseOfTheBusiestPatient(benchmark::State& state)
{
    BenchClinic clinic;
    const db::Row patient = busiestPatient(clinic);
    TfrResumHC course;
    course.resize(1100, 700);
    course.Pacient = patient["pacregistre"].toInt();
    course.Actiu = true;
    course.setFilters({false, false, false});
    measure(state, [&] { course.Button2Click(); });
    state.counters["visits"] = patient["visits"].toDouble();
    EXPECT_FALSE(course.preview().document().sheets.empty());
}
CLINIC_BENCHMARK(PrepareTheCourseOfTheBusiestPatient);

/// A patient of the benchmark's own with 200 documents of `megabytes` in all, of bytes that do not compress, so that
/// the archive's work follows their size; gives the history number.
int patientWithTwoHundredDocuments(BenchClinic& clinic, int megabytes)
{
    db::Connection& db = DMArxius.FIBDades();
    const db::Row next =
        db.selectRow("select max(pacregistre) + 1 patient, max(pachistorian) + 1 history from s_pacients");
    const int patient = next["patient"].toInt(), history = next["history"].toInt();
    db.execute("insert into s_pacients (pacregistre, pachistorian, pac_historia_visible, pacnom, paccognom1) "
               "values (:patient, :history, :history, 'EXPORTACIÓN', 'PRUEBA')",
               {{"patient", patient}, {"history", history}});
    const int root = patients::store::ensureRoot(db, patient);
    QRandomGenerator random{quint32(megabytes)};
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024 / 200 / 4 * 4;
    for (int item = 0; item < 200; ++item) {
        QByteArray bytes(size, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        patients::store::addDocument(db, {patient, root}, QString("documento %1.dat").arg(item), bytes, false,
                                     patients::store::fileIcon, {"BENCH"});
    }
    EXPECT_EQ(clinic.count(QString("imatges_miniatures where pacregistre = %1 and tipus > 1").arg(patient)), 200);
    return history;
}

/// 200 items zipped with a password, of 20 and of 80 MB in all: the time per byte of both should be alike.
void ExportTwoHundredItemsZipped(benchmark::State& state)
{
    BenchClinic clinic;
    const int history = patientWithTwoHundredDocuments(clinic, int(state.range(0)));
    QTemporaryDir destination;
    patients::exporting::Choice choice{.history = history,
                                       .destination = destination.path(),
                                       .kinds = {false, false, false, false, true, true},
                                       .grouped = false,
                                       .compress = true,
                                       .password = "clave"};
    const patients::exporting::Sources sources{.content = [](patients::store::Content kind, int key) {
        return patients::store::findContent(DMArxius.FIBDades(), kind, key);
    }};
    patients::exporting::Outcome outcome;
    measure(state, [&] { outcome = patients::exporting::exportHistory(DMArxius.FIBDades(), choice, sources); });
    const qint64 stored = clinic
                              .value(QString("select sum(octet_length(d.document)) from imatges_miniatures m "
                                             "join documents d on d.docregistre = m.docregistre "
                                             "join s_pacients p on p.pacregistre = m.pacregistre "
                                             "where p.pachistorian = %1")
                                         .arg(history))
                              .toLongLong();
    state.SetBytesProcessed(stored * state.iterations());
    state.counters["items"] = outcome.written;
    state.counters["stored MB"] = double(stored) / (1024 * 1024);
    state.counters["zip MB"] =
        double(QFileInfo(destination.path() + "/" + patients::exporting::patientFolder(history) + ".zip").size()) /
        (1024 * 1024);
    EXPECT_EQ(outcome.written, 200);
    EXPECT_TRUE(outcome.unread.isEmpty());
}
BENCHMARK(ExportTwoHundredItemsZipped)
    ->Arg(20)
    ->Arg(80)
    ->ArgName("MB")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
