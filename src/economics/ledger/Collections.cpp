/*
 * Settles a patient's pending charges with money movements, and reverses or deletes such
 * movements. A collection reads what is pending, checks the amount against it, inserts one
 * movement and applies its shares charge by charge. A bank return adds a mirror movement tied to
 * the original through vinculo, while a deletion removes the movement's own row. The writes run
 * inside writeLedger, which is given the patients concerned, and a broken rule leaves through
 * refuseIf.
 */
#include "economics/ledger/Collections.h"

#include "economics/ledger/Ledger.h"

#include <algorithm>
#include <numeric>

namespace economics {

namespace {

// keys and pending run in parallel: one index is one charge in both, which collect relies on when
// it pairs shares with keys.
struct PendingCharges {
    std::vector<int> keys;
    std::vector<Decimal> pending;
    Decimal total;  ///< of the documents themselves

    Decimal sum() const { return std::accumulate(pending.begin(), pending.end(), Decimal()); }
};

PendingCharges pendingCharges(db::Connection& db, const Collection& request)
{
    PendingCharges charges;
    // A requested charge that has nothing pending by now drops out here without an error. The date
    // order, with the key to break ties, is what makes spread pay the oldest first.
    for (const db::Row& row : db.select("select carregistre, pendent_cobrar, total from carregs "
                                        "where pacregistre = :patient and mutua = 0 and pendent_cobrar <> 0 "
                                        "order by cardata + 0, carregistre",
                                        {{"patient", request.patient}})) {
        if (std::ranges::count(request.charges, row["carregistre"].toInt()) == 0)
            continue;
        charges.keys.push_back(row["carregistre"].toInt());
        charges.pending.push_back(row["pendent_cobrar"].toDecimal());
        charges.total += row["total"].toDecimal();
    }
    return charges;
}

void check(db::Connection& db, const Collection& request, const PendingCharges& charges)
{
    const Decimal amount = request.payment.amount;
    const Decimal pending = charges.sum();
    // When nothing is pending the product of the signs is 0 and passes this line; the next one
    // then refuses, because a nonzero amount exceeds 0.
    refuseIf(amount.isZero() || amount.sign() * pending.sign() < 0, Refusal::MixedSigns);
    refuseIf(amount.abs() > pending.abs(), Refusal::AbovePending);

    // The documents' own totals choose the use, not the sign of the amount: charges that add up to
    // less than 0 need a method valid for repayments.
    const MethodUse use = charges.total < 0 ? MethodUse::Repayment : MethodUse::Collection;
    const DepositRole role = requireMethod(db, request.payment.method, use).role;
    if (role == DepositRole::ReturnsIntoDeposit) {
        // A return into the deposit covers one whole document: for a total of -80, only -80
        // passes, not -50.
        refuseIf(amount != charges.total || charges.keys.size() > 1, Refusal::PartialReturn);
    } else if (role == DepositRole::PaysFromDeposit) {
        refuseIf(amount < 0, Refusal::DrawNotPositive);
        refuseIf(amount > deposit(db, request.patient), Refusal::DepositExceeded);
        refuseIf(request.advance != 0 && amount > advanceLeft(db, request.patient, request.advance),
                 Refusal::AdvanceExceeded);
    }
}

}  // namespace

// Takes from the front until the amount runs out: 60 over 30, -10 and 50 gives 30, 0 and 30. Once
// the amount is 0, its sign matches no nonzero debt, so the rest get 0. An amount that passed
// check is placed whole, since the debts of its sign add up to at least the net sum.
std::vector<Decimal> spread(Decimal amount, const std::vector<Decimal>& pending)
{
    std::vector<Decimal> shares;
    for (const Decimal owed : pending) {
        Decimal share;
        if (owed.sign() == amount.sign())
            share = owed.abs() < amount.abs() ? owed : amount;
        shares.push_back(share);
        amount -= share;
    }
    return shares;
}

int collect(db::Connection& db, const Collection& request)
{
    int movement = 0;
    writeLedger(db, {request.patient}, [&] {
        // Read and checked inside the writeLedger call, so that the shares are worked out from the
        // same pending amounts that check approved.
        const PendingCharges charges = pendingCharges(db, request);
        check(db, request, charges);
        movement = db.call("insert into cobraments (pacregistre, cobdata, total, forma_pago) "
                           "values (:patient, :paid_on, :amount, :method) returning cobregistre",
                           {{"patient", request.patient},
                            {"paid_on", request.date},
                            {"amount", request.payment.amount},
                            {"method", request.payment.method}})[0]
                       .toInt();
        const auto shares = spread(request.payment.amount, charges.pending);
        for (size_t i = 0; i < shares.size(); ++i) {
            if (shares[i].isZero())
                continue;
            // The multi mark depends on how many charges were found, so it is "M" even if all but
            // one of them got a share of 0.
            db.execute("execute procedure apply_movement(:movement, :charge, :share, :multi, :advance)",
                       {{"movement", movement},
                        {"charge", charges.keys[i]},
                        {"share", shares[i]},
                        {"multi", shares.size() > 1 ? "M" : " "},
                        {"advance", request.advance}});
        }
    });
    return movement;
}

int returnCollection(db::Connection& db, int movement, int charge, QDate date)
{
    int reversal = 0;
    writeLedger(db, {patientOfCharge(db, charge)}, [&] {
        db::Params link{{"movement", movement}, {"charge", charge}, {"returned_on", date}};
        // The conditions sit in the insert itself: the share must not be linked to a reversal yet
        // nor come from the deposit, and the movement must be neither a deposit nor a return. If
        // 100 was split 60 and 40, returning the second charge inserts a movement of -40.
        reversal =
            db.call("insert into cobraments (pacregistre, prfregistre, forma_pago, cobdata, total, devolucion) "
                    "select m.pacregistre, m.prfregistre, m.forma_pago, :returned_on, -l.import_parcial, '1' "
                    "from cobraments_carregs l join cobraments m on m.cobregistre = l.cobregistre "
                    "where l.cobregistre = :movement and l.carregistre = :charge and l.vinculo = 0 "
                    "and l.deposito_parcial = 0 and m.es_deposito = '0' and m.devolucion = '0' returning cobregistre",
                    link)[0]
                .toInt();
        refuseIf(reversal == 0, Refusal::Changed);
        link.set("reversal", reversal);
        db.execute("insert into cobraments_carregs (cobregistre, carregistre, import_parcial, vinculo) "
                   "select cobregistre, :charge, total, :movement from cobraments where cobregistre = :reversal",
                   link);
        // The two links point at each other. Setting vinculo here is also what stops the same
        // share from being returned twice, since the insert above asks for 0.
        db.execute("update cobraments_carregs set vinculo = :reversal "
                   "where cobregistre = :movement and carregistre = :charge",
                   link);
    });
    return reversal;
}

void deleteCollection(db::Connection& db, int movement)
{
    const db::Params key{{"movement", movement}};
    // Looked up before writeLedger because it needs them as an argument. A movement without a
    // related transfer joins no half and falls back to its own patient; one that no longer exists
    // gives no rows, and the delete count then refuses.
    std::vector<int> patients;  // a transfer has two
    for (const db::Row& row : db.select("select coalesce(half.pacregistre, m.pacregistre) from cobraments m "
                                        "left join carregs c on c.carregistre = m.carregistre "
                                        "left join carregs half on half.traspas_relacio = c.traspas_relacio "
                                        "where m.cobregistre = :movement",
                                        key))
        patients.push_back(row[0].toInt());
    writeLedger(db, patients, [&] {
        refuseIf(db.execute("delete from cobraments where cobregistre = :movement", key) == 0, Refusal::Changed);
    });
}

}  // namespace economics
