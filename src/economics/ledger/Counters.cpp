/*
 * Reads the numbering rules of a kind of document and hands out invoice numbers, leaving the
 * search and the locking to database routines.
 */
#include "economics/ledger/Counters.h"

#include "platform/db/Connection.h"

namespace economics {

Counter Counter::read(db::Connection& db, Kind kind)
{
    // Indexed by Kind, so the names must stay in the order of the enum.
    constexpr const char* names[] = {"FACTURES_PAC", "ABONOS", "ANTICIPOS"};
    const db::Row row =
        db.selectRow("select * from s_rangos where tabla = 'CARREGS' and tipo = :name", {{"name", names[kind]}});
    return {row["editable"].toBool(), row["usa_huecos"].toBool(), row["automaticos"].toBool(), row["minimo"].toInt(),
            row["maximo"].toInt()};
}

bool invoiceNumberUsed(db::Connection& db, int number, int year, int series)
{
    return db.exists("select 1 from rdb$database where invoice_number_used(:number, :year, :series)",
                     {{"number", number}, {"year", year}, {"series", series}});
}

int takeInvoiceNumber(db::Connection& db, int wanted, int year, int series, bool fillGaps)
{
    db::Params counter{{"year", year}, {"series", series}};
    // A wanted number takes precedence over filling gaps. The series is locked before the gap is
    // looked up, or two workstations could be given the same one; the caller must write the number
    // in the same transaction.
    if (wanted <= 0 && fillGaps) {
        db.execute("execute procedure lock_series(:series, :year)", counter);
        return db.selectValue("select hueco from dona_hueco_factures(:year, :series)", counter).toInt();
    }
    return db
        .selectValue("select take_invoice_number(:wanted, :year, :series) from rdb$database",
                     counter.set("wanted", wanted))
        .toInt();
}

}  // namespace economics
