#include "economics/ledger/VisitCharges.h"

#include "chart/visits/Locks.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Ledger.h"
#include "platform/base/Clock.h"

namespace economics {

namespace {

int patientOfVisit(db::Connection& db, int visit)
{
    const int patient =
        db.selectValue("select pacregistre from visites where visregistre = :visit", {{"visit", visit}}).toInt();
    refuseIf(patient == 0, Refusal::Changed);
    return patient;
}

/// What is paid out of the deposit must be there: the balance alone also counts credits not yet paid back.
void OkDiposit(db::Connection& db, int patient, const std::array<Payment, 2>& payments)
{
    const auto methods = paymentMethods(db, MethodUse::Collection);
    Decimal drawn;
    for (const Payment& payment : payments) {
        const auto method = std::ranges::find(methods, payment.method, &PaymentMethod::key);
        if (method == methods.end()) {
            refuseIf(!payment.amount.isZero(), Refusal::WrongMethod);
        } else if (method->role == DepositRole::PaysFromDeposit) {
            refuseIf(payment.amount <= 0, Refusal::DrawNotPositive);
            drawn += payment.amount;
        }
    }
    refuseIf(drawn > 0 && (drawn > balance(db, patient) || drawn > deposit(db, patient)), Refusal::DepositExceeded);
}

}  // namespace

ProcessedVisit processVisit(db::Connection& db, const VisitCharge& request)
{
    const int patient = patientOfVisit(db, request.visit);
    OkDiposit(db, patient, request.payments);  // procesa_visita looks again under the lock

    chart::RecordLock lock(db, chart::LockKind::Visit, request.visit);
    refuseIf(request.number > 0 && !Counter::read(db, Counter::Invoices).allows(request.number),
             Refusal::NumberOutOfRange);

    ProcessedVisit processed;
    writeLedger(db, {patient}, [&] {
        const auto& [first, second] = request.payments;
        const db::Row row = db.call("execute procedure procesa_visita(:visit, :invoice, :method, :number, :amount, "
                                    ":method2, :amount2, :invoiced, :today)",
                                    {{"visit", request.visit},
                                     {"invoice", request.invoice},
                                     {"method", first.method},
                                     {"number", request.number},
                                     {"amount", first.amount},
                                     {"method2", second.method},
                                     {"amount2", second.amount},
                                     {"invoiced", request.invoiceDate},
                                     {"today", Clock::today()}});
        db.execute("update visites set volant_mutua = :authorisation where visregistre = :visit",
                   {{"authorisation", request.authorisation}, {"visit", request.visit}});
        processed = {row["carregistre"].toInt(), row["factura"].toInt(), row["serie"].toInt()};
        lock.release();
    });
    return processed;
}

void undoVisit(db::Connection& db, int visit)
{
    const int patient = patientOfVisit(db, visit);
    writeLedger(db, {patient}, [&] {
        db.call("execute procedure procesa_visita_anular(:visit, 1)", {{"visit", visit}});
    });
}

}  // namespace economics
