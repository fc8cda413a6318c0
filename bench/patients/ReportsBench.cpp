#include "core/session/UDMArxius.h"
#include "patients/reports/Reports.h"
#include "patients/reports/TemplateTree.h"
#include "patients/reports/UfrInformes.h"
#include "platform/richtext/PageEdit.h"
#include "platform/richtext/Pages.h"
#include "support/Bench.h"

namespace {

/// The reports frame of the regular patient, who has a hundred reports.
void OpenTheReportsOfAPatientWithAHundred(benchmark::State& state)
{
    BenchClinic clinic;
    TfrInformes frame;
    frame.resize(1100, 650);
    frame.show();
    measure(state, [&] { frame.Abrir(100, 1); });
    EXPECT_EQ(clinic.count("informes where pacregistre = 100"), 100);
    EXPECT_GT(frame.current(), 0);
}
CLINIC_BENCHMARK(OpenTheReportsOfAPatientWithAHundred);

/// A report from a template of twenty items, merged and laid on its pages as the editor shows it.
void WriteAReportOfTwentyItems(benchmark::State& state)
{
    BenchClinic clinic;
    QString rtf = R"({\rtf1\ansi )";
    const QStringList items = patients::reports::itemNames(clinic.db).mid(0, 20);
    for (const QString& item : items)
        rtf += QString(R"(\pard %1: {\field{\*\fldinst MERGEFIELD %1}{\fldrslt \{%1\}}}\par )").arg(item);
    rtf += "}";
    const int model = patients::reports::newTemplate(clinic.db, "Veinte", 0, patients::reports::Medical, 0);
    clinic.db.execute("update informes set informe = :t, infestado = '1' where infregistre = :k",
                      {{"t", rtf}, {"k", model}});
    const int visit = clinic.value("select max(visregistre) from visites where pacregistre = 100").toInt();
    richtext::PagedDocument shown;
    richtext::PageView view(shown);
    view.resize(1000, 650);
    view.show();
    measure(state, [&] {
        const auto created = patients::reports::createReport(
            clinic.db, {model, 1, visit, 100, "Veinte", QDateTime::currentDateTime()}, 0);
        shown.setStored(created->stored);
        shown.pageCount();
    });
    EXPECT_EQ(items.size(), 20);
}
CLINIC_BENCHMARK(WriteAReportOfTwentyItems);

}  // namespace
