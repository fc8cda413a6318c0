/*
 * Moves money into, out of and between patients' deposits. Each operation validates the request,
 * creates a document and records the money under it. Taking an advance and refunding share the
 * procedure that creates the document, while a transfer has one of its own. Whatever depends on
 * the current balance is checked inside writeLedger, together with the write.
 */
#include "economics/ledger/Deposits.h"

#include "economics/ledger/Counters.h"
#include "economics/ledger/Ledger.h"

namespace economics {

namespace {

/// The document of an advance or, with `isRefund`, of a refund.
int newDepositDocument(db::Connection& db, db::Params document, bool isRefund)
{
    // The caller supplies every parameter except refund, which is added here; a parameter added to
    // the procedure must therefore be added in both callers.
    return db
        .call("execute procedure procesa_entrega_acuenta(:patient, :made_on, :amount, :budget, :refund, :invoice, "
              ":series)",
              document.set("refund", isRefund))[0]
        .toInt();
}

// The order decides which refusal the user sees: the sign, then the balance, then the deposit,
// then pending charges. The balance and the deposit are separate limits: with a balance of 50 and
// a deposit of 80, asking for 60 fails on the balance. The caller passes that reason because
// refunds and transfers word it differently.
void requireAvailable(db::Connection& db, int patient, Decimal amount, Refusal::Reason aboveBalance)
{
    refuseIf(amount <= 0, Refusal::RefundNotPositive);
    refuseIf(amount > balance(db, patient), aboveBalance);
    refuseIf(amount > deposit(db, patient), Refusal::DepositExceeded);
    refuseIf(!OkPendents(db, patient), Refusal::ChargesPending);
}

}  // namespace

int takeAdvance(db::Connection& db, const Advance& request)
{
    refuseIf(request.payment.amount <= 0, Refusal::AdvanceNotPositive);
    int advance = 0;
    writeLedger(db, {request.patient}, [&] {
        requireMethod(db, request.payment.method, MethodUse::Advance);
        // A budget's down payment is taken once, whatever another workstation did meanwhile.
        if (request.instalment > 0)
            refuseIf(!db.exists("select 1 from pressupostos_quotes where quoregistre = :key and tipus = 'C' "
                                "and carregistre = 0",
                                {{"key", request.instalment}}),
                     Refusal::DownPaymentTaken);
        // No value means no invoice, and 0 goes into the document. A value of 0 takes the lowest
        // free number, and one above 0 asks for exactly that number. The year comes from the
        // advance's date.
        const int invoice =
            request.invoice ? takeInvoiceNumber(db, *request.invoice, request.date.year(), request.series, true) : 0;
        advance = newDepositDocument(db,
                                     {{"patient", request.patient},
                                      {"made_on", request.date},
                                      {"amount", request.payment.amount},
                                      {"budget", request.budget},
                                      {"invoice", invoice},
                                      {"series", request.series}},
                                     false);
        // Needs the key of the document created just before, and comes ahead of the instalment's
        // update of cobraments, which finds its rows by that key.
        db.execute("execute procedure record_advance(:advance, :amount, :method)",
                   {{"advance", advance}, {"amount", request.payment.amount}, {"method", request.payment.method}});
        if (request.instalment > 0) {
            const db::Params link{{"paid_on", request.date}, {"advance", advance}, {"key", request.instalment}};
            // Filling carregistre marks the down payment as taken: the check above looks for 0, so
            // a second attempt is refused.
            db.execute(
                "update pressupostos_quotes set data = :paid_on, carregistre = :advance where quoregistre = :key",
                link);
            db.execute("update cobraments set quoregistre = :key where carregistre = :advance and es_deposito = '1'",
                       link);
        }
    });
    return advance;
}

// The document itself is created with amount 0 and no budget, invoice or series; the money goes in
// through record_refund. Methods are checked for the same use as when an advance is taken.
int refund(db::Connection& db, int patient, const Payment& payment, QDate date)
{
    int document = 0;
    writeLedger(db, {patient}, [&] {
        requireAvailable(db, patient, payment.amount, Refusal::BalanceExceeded);
        requireMethod(db, payment.method, MethodUse::Advance);
        document = newDepositDocument(db,
                                      {{"patient", patient},
                                       {"made_on", date},
                                       {"amount", 0},
                                       {"budget", 0},
                                       {"invoice", 0},
                                       {"series", nullptr}},
                                      true);
        db.execute("execute procedure record_refund(:document, :amount, :method)",
                   {{"document", document}, {"amount", payment.amount}, {"method", payment.method}});
    });
    return document;
}

int transferBalance(db::Connection& db, const Transfer& request)
{
    // Neither patient can be missing, and a transfer to oneself is refused before anything is
    // locked.
    refuseIf(request.destination <= 0 || request.destination == request.origin, Refusal::Changed);
    int document = 0;
    // Both patients are handed over because both deposits change, though only the origin's funds
    // are checked.
    writeLedger(db, {request.origin, request.destination}, [&] {
        requireAvailable(db, request.origin, request.amount, Refusal::TransferAboveBalance);
        const auto methods = paymentMethods(db, MethodUse::Transfer);
        // The user does not choose the method: the first one that suits transfers is used, so at
        // least one must exist.
        refuseIf(methods.empty(), Refusal::WrongMethod);
        document =
            db.call(
                  "execute procedure record_transfer(:origin, :destination, :amount, :method, :made_on, :reason, :by)",
                  {{"origin", request.origin},
                   {"destination", request.destination},
                   {"amount", request.amount},
                   {"method", methods.front().key},
                   {"made_on", request.date},
                   {"reason", request.reason},
                   {"by", request.user}})[0]
                .toInt();
    });
    return document;
}

}  // namespace economics
