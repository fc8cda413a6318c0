/*
 * Issues and removes the documents that correct earlier charges or advances. Both ways of
 * crediting check what is left to credit inside writeLedger, then share issue, which validates the
 * request, creates the negative document and records the repayment. The lines are added afterwards
 * because they need the new document's key. Limits are compared as positive quantities, while
 * amounts are stored as negative ones.
 */
#include "economics/ledger/Credits.h"

#include "core/session/Storage.h"
#include "economics/ledger/Counters.h"
#include "economics/ledger/Ledger.h"

#include <map>
#include <set>

namespace economics {

namespace {

// Refuses when the origin has gone. Callers use it inside writeLedger, so the state, series and
// invoice number are those in force when the credit is written.
db::Row readOrigin(db::Connection& db, int origin)
{
    const db::Row row =
        db.selectRow("select estat, serie, fraregistre from carregs where carregistre = :origin", {{"origin", origin}});
    refuseIf(!row, Refusal::Changed);
    return row;
}

/// Writes the header of a credit of `total`, which is negative, and the part of it that is paid back.
int issue(db::Connection& db, const Credit& request, int series, Decimal total)
{
    // A repayment may arrive with either sign; it is made negative here, so 25 and -25 both record
    // -25.
    const Decimal repaid = -request.repayment.amount.abs();
    checkCredit(db, request, total);
    const int document = db.call("execute procedure new_credit_document(:origin, :series, :number, :issued, :total)",
                                 {{"origin", request.origin},
                                  {"series", series},
                                  {"number", request.number},
                                  {"issued", request.date},
                                  {"total", total}})[0]
                             .toInt();
    db.execute(
        "execute procedure pay_document(:document, :repaid, :method, :issued)",
        {{"document", document}, {"repaid", repaid}, {"method", request.repayment.method}, {"issued", request.date}});
    return document;
}

}  // namespace

// Works on absolute values, so it serves before and after the amount is negated. Number 0 skips
// the range check because it asks for the next one, and the method is only required when something
// is paid back.
void checkCredit(db::Connection& db, const Credit& request, Decimal amount)
{
    refuseIf(amount.isZero(), Refusal::NothingToCredit);
    refuseIf(request.number != 0 && !Counter::read(db, Counter::Credits).allows(request.number),
             Refusal::NumberOutOfRange);
    refuseIf(request.repayment.amount.abs() > amount.abs(), Refusal::RepaymentAboveCredit);
    if (!request.repayment.amount.isZero())
        requireMethod(db, request.repayment.method, MethodUse::Repayment);
}

int creditLines(db::Connection& db, const Credit& request, std::vector<CreditedLine> lines)
{
    Decimal total;
    for (const CreditedLine& line : lines)
        total += line.amount;
    // The whole set flips together, which keeps the lines' relative signs: 50 and -20 add up to 30
    // and become -50 and 20, with a total of -30. A sum of 0 stays as it is and is refused later
    // by checkCredit.
    if (total > 0) {
        total = -total;
        for (CreditedLine& line : lines)
            line.amount = -line.amount;
    }

    int document = 0;
    writeLedger(db, {patientOfCharge(db, request.origin)}, [&] {
        // Read under the patient's lock, so that what another workstation has credited meanwhile counts.
        std::map<int, db::Row> offered;
        for (const db::Row& row :
             db.select("select trvregistre, carregistre, serie, texte, left_to_credit from credit_candidates(:origin)",
                       {{"origin", request.origin}}))
            offered[row["trvregistre"].toInt()] = row;
        std::set<int> series;
        // Adds up entries for the same line, with the sign turned so that a credit counts as
        // positive. Two entries of -30 on a line with 50 left make 60 and are refused, though each
        // alone would fit.
        std::map<int, Decimal> credited;
        for (const CreditedLine& line : lines) {
            refuseIf(!offered.contains(line.line), Refusal::Changed);
            series.insert(offered[line.line]["serie"].toInt());
            credited[line.line] -= line.amount;
        }
        for (const auto& [line, amount] : credited) {
            // A negative remainder counts as 0, so nothing more can be credited on that line.
            const Decimal left = std::max(offered[line]["left_to_credit"].toDecimal(), Decimal());
            if (amount > left)
                throw Refusal(Refusal::CreditAboveLine, {offered[line]["texte"].toString(), left.format()});
        }
        refuseIf(series.empty(), Refusal::NothingToCredit);
        // A document carries a single series, so lines from charges of different series need
        // separate credits.
        refuseIf(series.size() > 1, Refusal::MixedSeries);

        const bool invoiced = readOrigin(db, request.origin)["fraregistre"].toInt() > 0;
        // An invoiced origin gets a rectifying invoice, in the series shifted by RectifyingOffset;
        // otherwise the credit stays in the charges' own series.
        document = issue(db, request, *series.begin() + (invoiced ? RectifyingOffset : 0), total);
        const db::Value visit = db.call("execute procedure new_credit_visit(:document)", {{"document", document}})[0];
        // The origin passed for each line is the charge that holds it, as credit_candidates
        // reported it, which need not be request.origin.
        for (const CreditedLine& line : lines) {
            db.execute("execute procedure credit_line(:document, :visit, :line, :origin, :amount)",
                       {{"document", document},
                        {"visit", visit},
                        {"line", line.line},
                        {"origin", offered[line.line]["carregistre"]},
                        {"amount", line.amount}});
        }
    });
    return document;
}

// The origin must still be in the Advance state, and the amount is measured against what is left
// of that advance, not of the whole deposit. With 100 left, 100 or -100 passes and both issue
// -100.
int creditAdvance(db::Connection& db, const Credit& request, Decimal amount)
{
    const int patient = patientOfCharge(db, request.origin);
    int document = 0;
    writeLedger(db, {patient}, [&] {
        const db::Row advance = readOrigin(db, request.origin);
        refuseIf(DocumentState(advance["estat"].toInt()) != DocumentState::Advance, Refusal::Changed);
        refuseIf(amount.abs() > advanceLeft(db, patient, request.origin), Refusal::CreditAboveAdvance);
        // Only three fields are filled, so number stays 0 and any number in the request is
        // ignored.
        document = issue(db, {request.origin, request.date, request.repayment},
                         advance["serie"].toInt() + RectifyingOffset, -amount.abs());
        db.execute(
            "execute procedure add_charge_line(:document, "
            "(select traduccion('ABONO_ANTICIPO') || ' ' || codi from carregs where carregistre = :advance), :total)",
            {{"document", document}, {"advance", request.origin}, {"total", -amount.abs()}});
    });
    return document;
}

// The statement is fetched by name through storedBlock and receives the document as its cargo
// parameter, so that name must match the block's.
void cancelCredit(db::Connection& db, int document)
{
    writeLedger(db, {patientOfCharge(db, document)}, [&] {
        db.execute(core::storedBlock(db, "ANULA_ABONO"), {{"cargo", document}});
    });
}

}  // namespace economics
