#include "listings/ULlistats.h"
#include "support/Bench.h"

namespace {

void PrintAnInvoiceToPdf(benchmark::State& state)
{
    BenchClinic clinic;
    const QString invoice = clinic.value("select min(carregistre) from carregs where estat = 1").toString();
    const QString master = listings::masterOf(1013, FValors.Idioma).replace("?CARREGISTRE", invoice);
    QByteArray pdf;
    measure(state, [&] { LlistatPDFStream("1013", nullptr, master, pdf, FValors.Idioma); });
    if (!pdf.startsWith("%PDF"))
        state.SkipWithError("no PDF");
}
CLINIC_BENCHMARK(PrintAnInvoiceToPdf);

}  // namespace
