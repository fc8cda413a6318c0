#include "economics/sepa/SEPA19XML.h"
#include "economics/sepa/SEPAUtils.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace economics::sepa;

/// Writing a direct-debit file of 2,000 receipts over two collection dates, checks included.
void WriteADirectDebitFile(benchmark::State& state)
{
    QTemporaryDir folder;
    TSEPA19XML message;
    message.Archivo = folder.filePath("SEPA.xml");
    message.Acreedor.Identificador = creditorIdentifier("ES", "001", "B12345674");
    message.Acreedor.Nombre = "CLÍNICA DENTAL SOL, S.L.";
    message.Acreedor.Direccion1 = "C/ MAYOR 1 08001 BARCELONA";
    message.Acreedor.CuentaIBAN = "ES6621000418401234567891";
    message.Acreedor.BICEntidad = "CAIXESBBXXX";
    message.Presentador.Nombre = message.Acreedor.Nombre;
    message.Presentador.Identificador = message.Acreedor.Identificador;
    for (int number = 1; number <= int(state.range(0)); ++number) {
        TReciboSEPA19XML debit;
        debit.FechaCobro = QDate(2026, 3, number % 2 ? 10 : 20);
        debit.Referencia = QString::number(number).rightJustified(9, '0');
        debit.IdMandato = debit.Referencia;
        debit.Secuencia = indexOfSequence("OOFF");
        debit.Importe = Decimal::fromUnits(1000 + number % 9000, 2);
        debit.FechaFirmaMandato = debit.FechaCobro;
        debit.Nombre = "GARCÍA PEÑA, ANA";
        debit.Direccion1 = "C/ NOU 5 08002 BARCELONA";
        debit.Pais = "ES";
        debit.Identificacion = "I12345678Z";
        debit.IBAN = "ES91 2100 0418 4502 0005 1332";
        debit.Proposito = indexOfPurpose("OTHR");
        debit.Concepto = "Pago a cuenta presupuesto 2026/0012";
        message.AgregarRecibo(debit);
    }
    for (auto _ : state) {
        QStringList errors;
        if (!message.GenerarFichero(errors))
            state.SkipWithError(errors.join(QChar(0x0a)).toUtf8().constData());
    }
}
BENCHMARK(WriteADirectDebitFile)->Arg(2000)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
