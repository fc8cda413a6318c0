#include "platform/data/Query.h"
#include "platform/db/Client.h"
#include "support/Bench.h"

#include <ibase.h>

namespace {

const char* const allRows = "select * from rows6";

db::Login filledDatabase()
{
    const db::Login login = resetInstallation(Contents::Nothing);
    db::Connection db(login);
    db.execute("create table rows6 (id integer, name varchar(40), town varchar(30), born date, debt numeric(15, 2), "
               "kind smallint)");
    db.execute(R"(execute block as declare n integer = 0; begin
                      while (n < 200000) do begin
                          insert into rows6 values (:n, 'GARCÍA PUIG, MARÍA ' || :n, 'BARCELONA', current_date, :n / 7.00, 1);
                          n = n + 1;
                      end
                  end)");
    return login;
}

void ReadRowsWithTheBareClient(benchmark::State& state)
{
    using namespace db::client;
    const QByteArray file = filledDatabase().database.toUtf8();
    Status status;
    ParameterBlock block(Firebird::IXpbBuilder::DPB);
    block.add(isc_dpb_user_name, "SYSDBA").add(isc_dpb_lc_ctype, "UTF8");
    Handle<Firebird::IAttachment> link(provider()->attachDatabase(&status, file, block.size(), block.data()));
    Handle<Firebird::ITransaction> transaction(link->startTransaction(&status, 0, nullptr));
    std::vector<char> row(1024);
    for (auto _ : state) {
        Handle<Firebird::IResultSet> rows(link->openCursor(&status, transaction.get(), 0, allRows, SQL_DIALECT_V6,
                                                           nullptr, nullptr, nullptr, nullptr, 0));
        while (rows->fetchNext(&status, row.data()) == Firebird::IStatus::RESULT_OK) {
        }
        finish(rows, &Firebird::IResultSet::close);
    }
    finish(transaction, &Firebird::ITransaction::commit);
    finish(link, &Firebird::IAttachment::detach);
}
CLINIC_BENCHMARK(ReadRowsWithTheBareClient);

void readRows(benchmark::State& state, int rows)
{
    db::Connection db(filledDatabase());
    data::Query query(db, allRows);
    for (auto _ : state) {
        query.open();
        query.fetchUpTo(rows);
        state.PauseTiming();
        query.close();
        state.ResumeTiming();
    }
}

void ReadRowsThroughADataSet(benchmark::State& state)
{
    readRows(state, 200'000);
}
CLINIC_BENCHMARK(ReadRowsThroughADataSet);

void ReadTheFirstScreenful(benchmark::State& state)
{
    readRows(state, 40);
}
CLINIC_BENCHMARK(ReadTheFirstScreenful);

}  // namespace
