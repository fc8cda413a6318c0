#include "economics/sepa/DirectDebitFileWriter.h"

#include "core/routines/Validation.h"
#include "economics/sepa/SEPAUtils.h"

#include <QCoreApplication>

namespace economics::sepa {

TSEPA19XML messageOf(const budgets::DirectDebitFile& file)
{
    TSEPA19XML message;
    const QString country = file.country.trimmed().isEmpty() ? QString("ES") : file.country.trimmed().toUpper();
    message.Acreedor.Pais = country;
    message.Acreedor.Direccion1 = file.address;
    message.Acreedor.Nombre = file.creditorName;
    message.Acreedor.CuentaIBAN = file.iban;
    message.Acreedor.BICEntidad = file.bic;
    message.Acreedor.Identificador =
        creditorIdentifier(country, compact(file.suffix), compact(file.creditorNif)).left(35);
    message.Presentador.Nombre = file.creditorName;
    message.Presentador.Identificador = message.Acreedor.Identificador;
    message.Presentador.Fecha = file.chargeDate;
    for (const budgets::Receipt& receipt : file.receipts) {
        TReciboSEPA19XML debit;
        debit.FechaCobro = file.chargeDate;
        debit.Referencia = receipt.reference;
        debit.IdMandato = receipt.reference;
        debit.Secuencia = indexOfSequence("OOFF");
        debit.CategoriaProposito = 18;
        debit.Importe = receipt.total;
        debit.FechaFirmaMandato = file.chargeDate;
        debit.BIC = receipt.bic;
        debit.Nombre = receipt.holder;
        QStringList address;
        for (const QString& part : {receipt.address, receipt.postcode, receipt.town, receipt.province})
            if (!part.simplified().isEmpty())
                address << part.simplified();
        debit.Direccion1 = address.join(' ').left(50);
        debit.IBAN = compact(receipt.iban);
        debit.Pais = debit.IBAN.left(2);
        const QString document = receipt.document.trimmed();
        debit.IdPrivado = !ValidaNIF(document);
        debit.Identificacion = (debit.IdPrivado ? "J" : "I") + document;
        debit.Proposito = indexOfPurpose("OTHR");
        debit.Concepto = "Pago a cuenta presupuesto " + receipt.budgetNumber;
        message.AgregarRecibo(debit);
    }
    return message;
}

QStringList DirectDebitFileWriter::write(const budgets::DirectDebitFile& file, const QString& path)
{
    QStringList errors;
    TSEPA19XML message = messageOf(file);
    Decimal total;
    for (const budgets::Receipt& receipt : file.receipts)
        total += receipt.total;
    // The file must carry what its row counts, or the bank would collect another sum than the invoices'.
    if (int(file.receipts.size()) != file.count || total != file.total) {
        errors << QCoreApplication::translate("SEPA", "El fichero %1 indica %2 recibos por %3 y tiene %4 por %5.")
                      .arg(file.name)
                      .arg(file.count)
                      .arg(FormatoImporte(file.total))
                      .arg(file.receipts.size())
                      .arg(FormatoImporte(total));
        return errors;
    }
    message.Archivo = path;
    message.GenerarFichero(errors);
    return errors;
}

}  // namespace economics::sepa
