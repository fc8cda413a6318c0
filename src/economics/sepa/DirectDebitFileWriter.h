#pragma once

#include "economics/budgets/directdebit/DirectDebits.h"
#include "economics/sepa/SEPA19XML.h"

namespace economics::sepa {

/// The message of a direct-debit file row: its bank's company as creditor and presenter, a debit per instalment.
TSEPA19XML messageOf(const budgets::DirectDebitFile& file);

/// Writes the budgets' direct-debit files as core direct-debit messages.
class DirectDebitFileWriter : public budgets::DirectDebitWriter {
public:
    QStringList write(const budgets::DirectDebitFile& file, const QString& path) override;
};

}  // namespace economics::sepa
