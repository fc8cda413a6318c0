#pragma once

#include "LedgerTest.h"
#include "economics/insurers/InsurerOperations.h"

namespace insurer_books {

/// The insurer of the small books, which withholds 15 %, and one that withholds nothing.
enum { Segurmed = 5, Vidasalud = 6 };

/// The books with insurers, and the short way to their visits and documents.
class InsurerTest : public LedgerTest {
protected:
    InsurerTest()
    {
        run("insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (5, 'SEGURMED', 'A08000001', 15);"
            "insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (6, 'VIDASALUD', 'A08000002', 0);");
    }

    /// A visit of `day` processed at the front desk, with a line for each of the insurer's prices. The patient pays 10.
    int insuredVisit(const std::vector<Decimal>& prices, QDate day = {}, int insurer = Segurmed, int patient = Ana)
    {
        const int visit = books.visit(patient, {10});
        for (const Decimal price : prices)
            db.execute("update visites_tractaments set trfregistre = :insurer, importe_mutua = :price "
                       "where trvregistre = :line",
                       {{"insurer", insurer}, {"price", price}, {"line", books.addLine(visit, 0)}});
        db.execute("update visites_tractaments set trfregistre = :insurer where visregistre = :visit",
                   {{"insurer", insurer}, {"visit", visit}});
        if (day.isValid())
            db.execute("update visites set visdata = :day where visregistre = :visit",
                       {{"visit", visit}, {"day", day}});
        economics::processVisit(db, {.visit = visit});
        return visit;
    }

    /// Puts the visit in an episode with an occupational report.
    void atWork(int visit, int episode)
    {
        db.execute("insert into episodis (epiregistre, pacregistre, epinumero_txt) "
                   "select :episode, pacregistre, 'EXP-' || :episode from visites where visregistre = :visit",
                   {{"episode", episode}, {"visit", visit}});
        db.execute("insert into episodis_partes (epiregistre, pacregistre, trfregistre) "
                   "select :episode, pacregistre, :insurer from visites where visregistre = :visit",
                   {{"episode", episode}, {"visit", visit}, {"insurer", Segurmed}});
        db.execute("update visites set epiregistre = :episode where visregistre = :visit",
                   {{"episode", episode}, {"visit", visit}});
    }

    std::vector<int> linesOf(int visit)
    {
        std::vector<int> lines;
        for (const db::Row& row : db.select("select trvregistre from visites_tractaments "
                                            "where visregistre = :visit and total_mutua <> 0 order by trvregistre",
                                            {{"visit", visit}}))
            lines.push_back(row[0].toInt());
        return lines;
    }

    void tickAll(int insurer = Segurmed)
    {
        db.execute("update visites_tractaments set seleccionar = 1 "
                   "where factura_mutua = 0 and trfregistre = :insurer and total_mutua <> 0",
                   {{"insurer", insurer}});
    }

    /// March's invoicing run of the insurer through the clinic's own company.
    static economics::insurers::Run march(int insurer = Segurmed)
    {
        return {.insurer = insurer,
                .company = 1,
                .from = {2026, 3, 1},
                .to = {2026, 3, 31},
                .date = {2026, 3, 31},
                .due = {2026, 4, 30}};
    }

    /// Invoices the insurer's ticked lines of March, and gives the first document.
    int invoiceMarch(bool proforma = false, int insurer = Segurmed)
    {
        auto run = march(insurer);
        run.proforma = proforma;
        const auto made = economics::insurers::invoice(db, run);
        return made ? made->first : 0;
    }

    db::Value ofDocument(int document, const QString& column)
    {
        return value("select " + column + " from tarifes_factures where frmregistre = :d", {{"d", document}});
    }

    /// The document's gross, base, tax, withholding and net amounts.
    QString amountsOf(int document)
    {
        return texts("select frmimport, frmtotal_base, frmtotal_iva, frmirpf_import, frmimport_net "
                     "from tarifes_factures where frmregistre = :d",
                     {{"d", document}})
            .join(' ');
    }

    /// A manual document of the kind, of today, numbered as proposed.
    int manualDocument(economics::insurers::Kind kind, int insurer = Segurmed)
    {
        return economics::insurers::saveManualDocument(
            db, {.kind = kind, .company = 1, .insurer = insurer, .date = today, .due = today.addDays(30)});
    }

    /// A line of a manual document.
    int manualLine(int document, Decimal price, int units = 1, int vat = 0)
    {
        return db
            .call("insert into visites_tractaments (visregistre, trfregistre, factura_mutua, factura_manual, data, "
                  "texte, unitats, importe_mutua, ivaregistre) select 0, trfregistre, frmregistre, 1, frmdata, "
                  "' CONCEPTO', :units, :price, :vat from tarifes_factures where frmregistre = :document "
                  "returning trvregistre",
                  {{"document", document}, {"price", price}, {"units", units}, {"vat", vat}})[0]
            .toInt();
    }

    Decimal paidOf(int line)
    {
        return value("select cobrado_mut from visites_tractaments where trvregistre = :l", {{"l", line}}).toDecimal();
    }
};

}  // namespace insurer_books
