#include "economics/sepa/SEPA19XML.h"

#include "economics/sepa/SEPAUtils.h"
#include "platform/base/Clock.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstring>

namespace economics::sepa {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("SEPA", text);
}

/// The message, a line for each element, CR LF after each. What it is given is already in the banks' character set.
class Lines {
public:
    Lines() { m_text.reserve(1 << 20); }
    void open(int indent, const char* tag) { start(indent).append('<').append(tag).append(">\r\n"); }
    void close(int indent, const char* tag) { start(indent).append("</").append(tag).append(">\r\n"); }
    void element(int indent, const char* tag, const QString& content)
    {
        const char* space = std::strchr(tag, ' ');
        start(indent).append('<').append(tag).append('>').append(content.toUtf8()).append("</");
        m_text.append(tag, space ? space - tag : qsizetype(std::strlen(tag))).append(">\r\n");
    }
    /// Opens the tags at indents two apart from the first one.
    void openAll(int indent, std::initializer_list<const char*> tags)
    {
        for (const char* tag : tags) {
            open(indent, tag);
            indent += 2;
        }
    }
    /// Closes the tags, innermost first, from the indent of the innermost.
    void closeAll(int indent, std::initializer_list<const char*> tags)
    {
        for (const char* tag : tags) {
            close(indent, tag);
            indent -= 2;
        }
    }
    void line(int indent, const char* text) { start(indent).append(text).append("\r\n"); }
    QByteArray bytes() const { return m_text; }

private:
    QByteArray& start(int indent) { return m_text.append(indent, ' '); }
    QByteArray m_text;
};

bool blank(const QString& text, int maximum)
{
    return TextoSEPA(text, maximum).trimmed().isEmpty();
}

bool validCountry(const QString& country)
{
    static const QRegularExpression form("^[A-Z]{2}$");
    return form.match(country).hasMatch();
}

Decimal sum(const std::vector<TReciboSEPA19XML>& debits)
{
    Decimal total;
    for (const TReciboSEPA19XML& debit : debits)
        total += debit.Importe.rounded(2, Rounding::TowardZero);
    return total;
}

/// The creditor scheme's identification, at the indent of its CdtrSchmeId.
void schemeIdentification(Lines& lines, int indent, const QString& identifier)
{
    lines.openAll(indent, {"CdtrSchmeId", "Id", "PrvtId", "Othr"});
    lines.element(indent + 8, "Id", TextoSEPA(identifier, 35));
    lines.open(indent + 8, "SchmeNm");
    lines.element(indent + 10, "Prtry", "SEPA");
    lines.closeAll(indent + 8, {"SchmeNm", "Othr", "PrvtId", "Id", "CdtrSchmeId"});
}

/// The postal address: the country and the lines that have a text.
void address(Lines& lines, int indent, const QString& country, const QString& line1, const QString& line2)
{
    lines.open(indent, "PstlAdr");
    lines.element(indent, "Ctry", TextoSEPA(country, 2));
    for (const QString& text : {line1, line2})
        if (!blank(text, 70))
            lines.element(indent, "AdrLine", TextoSEPA(text, 70));
    lines.close(indent, "PstlAdr");
}

void debit(Lines& lines, const TReciboSEPA19XML& debit, const QString& creditor)
{
    lines.open(4, "DrctDbtTxInf");
    lines.open(6, "PmtId");
    lines.element(8, "InstrId", TextoSEPA(debit.Referencia, 35));
    lines.element(8, "EndToEndId", TextoSEPA(debit.Referencia, 35));
    lines.close(6, "PmtId");
    lines.element(6, "InstdAmt Ccy=\"EUR\"", FormatoImporte(debit.Importe));
    lines.element(6, "ChrgBr", "SLEV");
    lines.openAll(6, {"DrctDbtTx", "MndtRltdInf"});
    lines.element(10, "MndtId", TextoSEPA(debit.IdMandato, 35));
    lines.element(10, "DtOfSgntr", FormatoFecha(debit.FechaFirmaMandato));
    lines.element(10, "AmdmntInd", "false");
    lines.close(8, "MndtRltdInf");
    schemeIdentification(lines, 8, creditor);
    lines.close(6, "DrctDbtTx");
    lines.openAll(6, {"DbtrAgt", "FinInstnId"});
    if (const QString bic = compact(debit.BIC); bic.isEmpty()) {
        lines.open(10, "Othr");
        lines.element(12, "Id", "NOTPROVIDED");
        lines.close(10, "Othr");
    } else {
        lines.element(10, "BIC", TextoSEPA(bic, -1));
    }
    lines.closeAll(8, {"FinInstnId", "DbtrAgt"});
    lines.open(6, "Dbtr");
    lines.element(8, "Nm", TextoSEPA(debit.Nombre, 70));
    address(lines, 8, debit.Pais, debit.Direccion1, debit.Direccion2);
    const char* kind = debit.IdPrivado ? "PrvtId" : "OrgId";
    lines.openAll(8, {"Id", kind, "Othr"});
    lines.element(14, "Id", TextoSEPA(debit.Identificacion, 35));
    lines.open(14, "SchmeNm");
    lines.element(16, "Prtry", "SEPA");
    lines.closeAll(14, {"SchmeNm", "Othr", kind, "Id", "Dbtr"});
    lines.openAll(6, {"DbtrAcct", "Id"});
    lines.element(10, "IBAN", TextoSEPA(compact(debit.IBAN), -1));
    lines.closeAll(8, {"Id", "DbtrAcct"});
    lines.open(6, "Purp");
    lines.element(8, "Cd", TextoSEPA(NombreProposito(debit.Proposito), -1));
    lines.close(6, "Purp");
    lines.open(6, "RmtInf");
    lines.element(8, "Ustrd", TextoSEPA(debit.Concepto, 140));
    lines.close(6, "RmtInf");
    lines.close(4, "DrctDbtTxInf");
}

}  // namespace

void TSEPA19XML::AgregarRecibo(const TReciboSEPA19XML& recibo)
{
    auto group = std::find_if(Fechas.begin(), Fechas.end(), [&](const TFechaAcreedorXML& fecha) {
        return fecha.FechaCobro == recibo.FechaCobro && fecha.Secuencia == recibo.Secuencia;
    });
    if (group == Fechas.end())
        group = Fechas.insert(Fechas.end(), {recibo.FechaCobro, recibo.Secuencia, {}});
    TReciboSEPA19XML& copy = group->Adeudos.emplace_back(recibo);
    copy.Referencia.truncate(35);
    copy.IdMandato.truncate(35);
    copy.BIC.truncate(11);
    copy.Nombre.truncate(70);
    copy.Direccion1.truncate(70);
    copy.Direccion2.truncate(70);
    copy.Pais.truncate(2);
    copy.Identificacion.truncate(35);
    copy.IBAN = compact(copy.IBAN).left(34);
    copy.Concepto.truncate(140);
}

int TSEPA19XML::NumeroRecibos() const
{
    int count = 0;
    for (const TFechaAcreedorXML& fecha : Fechas)
        count += int(fecha.Adeudos.size());
    return count;
}

QStringList TSEPA19XML::Comprueba() const
{
    QStringList errors;
    if (blank(Presentador.Nombre, 70))
        errors << tr("Falta el nombre del presentador.");
    if (blank(Presentador.Identificador, 35))
        errors << tr("Falta el identificador del presentador.");
    if (blank(Acreedor.Nombre, 70))
        errors << tr("Falta el nombre del acreedor.");
    if (!validCountry(Acreedor.Pais))
        errors << tr("El país del acreedor \"%1\" no es correcto.").arg(Acreedor.Pais);
    if (!validCreditorIdentifier(Acreedor.Identificador))
        errors << tr("El identificador de acreedor \"%1\" no es correcto.").arg(Acreedor.Identificador);
    if (!validIban(compact(Acreedor.CuentaIBAN)))
        errors << tr("El IBAN del acreedor \"%1\" no es correcto.").arg(Acreedor.CuentaIBAN);
    if (!validBic(compact(Acreedor.BICEntidad)))
        errors << tr("El BIC del acreedor \"%1\" no es correcto.").arg(Acreedor.BICEntidad);
    for (const TFechaAcreedorXML& fecha : Fechas) {
        if (!fecha.FechaCobro.isValid())
            errors << tr("Falta la fecha de cobro.");
        if (NombreSecuencia(fecha.Secuencia).isEmpty())
            errors << tr("El tipo de secuencia %1 no existe.").arg(fecha.Secuencia);
        for (const TReciboSEPA19XML& recibo : fecha.Adeudos) {
            const auto fault = [&](const QString& text) {
                errors << tr("Recibo %1 (%2):").arg(recibo.Referencia, recibo.Nombre.trimmed()) + " " + text;
            };
            if (blank(recibo.Referencia, 35))
                fault(tr("falta la referencia."));
            if (blank(recibo.IdMandato, 35))
                fault(tr("falta el mandato."));
            if (!recibo.FechaFirmaMandato.isValid())
                fault(tr("falta la fecha de firma del mandato."));
            if (recibo.Importe.rounded(2, Rounding::TowardZero) <= 0)
                fault(tr("el importe debe ser superior a 0."));
            if (blank(recibo.Nombre, 70))
                fault(tr("falta el nombre del titular."));
            if (!validCountry(recibo.Pais))
                fault(tr("el país \"%1\" no es correcto.").arg(recibo.Pais));
            if (blank(recibo.Identificacion, 35))
                fault(tr("falta la identificación del titular."));
            if (!validIban(compact(recibo.IBAN)))
                fault(tr("el IBAN \"%1\" no es correcto.").arg(recibo.IBAN));
            if (const QString bic = compact(recibo.BIC); !bic.isEmpty() && !validBic(bic))
                fault(tr("el BIC \"%1\" no es correcto.").arg(recibo.BIC));
            if (NombreProposito(recibo.Proposito).isEmpty())
                fault(tr("el propósito %1 no existe.").arg(recibo.Proposito));
            if (blank(recibo.Concepto, 140))
                fault(tr("falta el concepto."));
        }
    }
    return errors;
}

QByteArray TSEPA19XML::Documento(const QDateTime& creado, const QString& idMensaje) const
{
    Decimal total;
    for (const TFechaAcreedorXML& fecha : Fechas)
        total += sum(fecha.Adeudos);

    Lines lines;
    lines.line(0, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    lines.line(0, R"(<Document xmlns="urn:iso:std:iso:20022:tech:xsd:pain.008.001.02" )"
                  R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)");
    lines.open(0, "CstmrDrctDbtInitn");
    lines.open(2, "GrpHdr");
    lines.element(4, "MsgId", idMensaje);
    lines.element(4, "CreDtTm", FormatoFechaHora(creado));
    lines.element(4, "NbOfTxs", QString::number(NumeroRecibos()));
    lines.element(4, "CtrlSum", FormatoImporte(total));
    lines.open(4, "InitgPty");
    lines.element(6, "Nm", TextoSEPA(Presentador.Nombre, 70));
    lines.openAll(6, {"Id", "OrgId", "Othr"});
    lines.element(12, "Id", TextoSEPA(Presentador.Identificador, 35));
    lines.closeAll(10, {"Othr", "OrgId", "Id", "InitgPty", "GrpHdr"});

    for (const TFechaAcreedorXML& fecha : Fechas) {
        lines.open(2, "PmtInf");
        lines.element(4, "PmtInfId", TextoSEPA(Acreedor.Identificador, 35));
        lines.element(4, "PmtMtd", "DD");
        lines.element(4, "NbOfTxs", QString::number(fecha.Adeudos.size()));
        lines.element(4, "CtrlSum", FormatoImporte(sum(fecha.Adeudos)));
        lines.openAll(4, {"PmtTpInf", "SvcLvl"});
        lines.element(8, "Cd", "SEPA");
        lines.close(6, "SvcLvl");
        lines.open(6, "LclInstrm");
        lines.element(8, "Cd", "CORE");
        lines.close(6, "LclInstrm");
        lines.element(6, "SeqTp", TextoSEPA(NombreSecuencia(fecha.Secuencia), -1));
        lines.close(4, "PmtTpInf");
        lines.element(4, "ReqdColltnDt", FormatoFecha(fecha.FechaCobro));
        lines.open(4, "Cdtr");
        lines.element(6, "Nm", TextoSEPA(Acreedor.Nombre, 70));
        address(lines, 6, Acreedor.Pais, Acreedor.Direccion1, Acreedor.Direccion2);
        lines.close(4, "Cdtr");
        lines.openAll(4, {"CdtrAcct", "Id"});
        lines.element(8, "IBAN", TextoSEPA(compact(Acreedor.CuentaIBAN), -1));
        lines.closeAll(6, {"Id", "CdtrAcct"});
        lines.openAll(4, {"CdtrAgt", "FinInstnId"});
        lines.element(8, "BIC", TextoSEPA(compact(Acreedor.BICEntidad), -1));
        lines.closeAll(6, {"FinInstnId", "CdtrAgt"});
        lines.element(4, "ChrgBr", "SLEV");
        schemeIdentification(lines, 4, Acreedor.Identificador);
        for (const TReciboSEPA19XML& recibo : fecha.Adeudos)
            debit(lines, recibo, Acreedor.Identificador);
        lines.close(2, "PmtInf");
    }
    lines.close(0, "CstmrDrctDbtInitn");
    lines.close(0, "Document");
    return lines.bytes();
}

bool TSEPA19XML::GenerarFichero(QStringList& errors) const
{
    if (NumeroRecibos() < 1) {
        errors << tr("No hay recibos para generar.");
        return false;
    }
    if (const QStringList faults = Comprueba(); !faults.isEmpty()) {
        errors << faults;
        return false;
    }
    QSaveFile file(Archivo);
    if (!file.open(QIODevice::WriteOnly)) {
        errors << tr("No se puede escribir el fichero %1: %2").arg(Archivo, file.errorString());
        return false;
    }
    file.write(Documento(Clock::now(), GeneraIdMensaje()));
    if (!file.commit()) {
        errors << tr("No se puede escribir el fichero %1: %2").arg(Archivo, file.errorString());
        return false;
    }
    return true;
}

}  // namespace economics::sepa
