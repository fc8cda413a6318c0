#pragma once

#include "platform/base/Decimal.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace economics::sepa {

/// The party that presents the file to its bank.
struct TPresentadorXML {
    QString Identificador;  ///< 35
    QString Nombre;         ///< 70
    QDate Fecha;
};

/// The creditor, whose account receives the debits.
struct TAcreedorXML {
    QString Identificador;           ///< the creditor identifier, 35
    QString Nombre;                  ///< 70
    QString Direccion1, Direccion2;  ///< 70 each
    QString Pais = "ES";
    QString CuentaIBAN;
    QString BICEntidad;
};

/// One debit, as a caller hands it in.
struct TReciboSEPA19XML {
    QDate FechaCobro;
    QString Referencia;  ///< 35, the instruction's and the end-to-end identifier
    QString IdMandato;   ///< 35
    int Secuencia = 0;   ///< an index of sequenceTypes()
    int CategoriaProposito = 0;
    Decimal Importe;
    QDate FechaFirmaMandato;
    QString BIC;  ///< the debtor's bank; empty when unknown
    QString Nombre;
    QString Direccion1, Direccion2;
    QString Pais;
    bool IdPrivado = false;  ///< the debtor's identification is a person's, else an organisation's
    QString Identificacion;
    QString IBAN;
    int Proposito = 0;  ///< an index of purposeCodes()
    QString Concepto;   ///< 140
};

/// The debits asked for one date with one sequence type: one payment block of the file.
struct TFechaAcreedorXML {
    QDate FechaCobro;
    int Secuencia = 0;
    std::vector<TReciboSEPA19XML> Adeudos;
};

/// A core direct-debit initiation message (pain.008.001.02): the presenter, the creditor and its debits by date.
class TSEPA19XML {
public:
    TPresentadorXML Presentador;
    TAcreedorXML Acreedor;
    QString Archivo;  ///< the file to write
    std::vector<TFechaAcreedorXML> Fechas;

    /// Adds a debit to the block of its date and sequence type, opening one after the others when there is none.
    void AgregarRecibo(const TReciboSEPA19XML& recibo);
    int NumeroRecibos() const;

    /// What stops the file from being written, a line for each: presenter, creditor and every debit.
    QStringList Comprueba() const;

    /// The whole message, created at that moment under that identifier. Accounts and bank codes are written without
    /// blanks and in capitals; a debit without a BIC names its bank as not provided.
    QByteArray Documento(const QDateTime& creado, const QString& idMensaje) const;

    /// Writes the file named by Archivo, replacing it only once the new one is complete. Adds the reasons to errors
    /// and writes nothing when there are no debits or any fails the checks. Gives whether the file was written.
    bool GenerarFichero(QStringList& errors) const;
};

}  // namespace economics::sepa
