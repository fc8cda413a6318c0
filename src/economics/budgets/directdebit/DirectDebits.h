#pragma once

#include "platform/base/Decimal.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace economics::budgets {

/// One invoicing run of the instalments due by direct debit.
struct Run {
    int bank = 0;  ///< the clinic's account that presents the file
    QDate from;
    QDate to;
    QDate chargeDate;  ///< asked of the debtors' banks, and the invoices' date
    QDate today;
};

/// Why a bank cannot present a file. The values are the catalogue's refusals, MissatgeNum(value).
enum class PresenterProblem { Presenter = 98, Bank = 99 };

/// The first thing the presenting company or its account lacks.
std::optional<PresenterProblem> checkPresenter(db::Connection& db, int bank);

/// Invoices every instalment of the forecast that can be debited, in one transaction, into a new file. Returns the
/// file's key; 0 when none was invoiced, in which case nothing stays.
int invoiceInstalments(db::Connection& db, const Run& run);

/// Deletes a run's file and undoes it: the advances go and the instalments return to the forecast. Refused when any
/// of its money has been drawn on.
void deleteRun(db::Connection& db, int file);

/// Gives a budget the holder, identity document and IBAN that its direct debits were missing.
void completeDebtor(db::Connection& db, int budget, const QString& holder, const QString& document,
                    const QString& iban);

/// A receipt of a file, as the file writer needs it.
struct Receipt {
    int instalment = 0;
    QString reference;  ///< the instalment's key, nine digits
    Decimal total;
    QString budgetNumber;
    QString holder, document, address, postcode, town, province, iban, bic;
};

/// What a file carries: its creditor, its charge date and its receipts.
struct DirectDebitFile {
    int key = 0;
    QString name;  ///< NOM_ARXIU and ORDRE in two digits: "SEPA_20260310_01"
    QDate chargeDate;
    QString creditorNif, creditorName, suffix, bic, iban, country, address;
    int count = 0;  ///< NUMREBUTS, which the file's count of transactions must equal
    Decimal total;  ///< and its control sum
    std::vector<Receipt> receipts;
};

/// Reads a file's receipts as they stand.
DirectDebitFile readDirectDebitFile(db::Connection& db, int file);

/// Writes a file to disk in the banks' format; gives the errors found, none when it was written.
class DirectDebitWriter {
public:
    virtual ~DirectDebitWriter() = default;
    virtual QStringList write(const DirectDebitFile& file, const QString& path) = 0;
};

/// The writer that the wiring provides; null while there is none, and then no file is offered.
DirectDebitWriter*& directDebitWriter();

}  // namespace economics::budgets
