#include "platform/data/Query.h"
#include "platform/db/Client.h"
#include "support/Bench.h"

#include <QElapsedTimer>

#include <ibase.h>
#include <optional>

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

/// The client library's own loop over every row, on an attachment of its own: what a data set is measured against.
class BareClient {
public:
    explicit BareClient(const db::Login& login)
    {
        using namespace db::client;
        Status status;
        ParameterBlock block(Firebird::IXpbBuilder::DPB);
        block.add(isc_dpb_user_name, "SYSDBA").add(isc_dpb_lc_ctype, "UTF8");
        m_link.reset(provider()->attachDatabase(&status, login.database.toUtf8(), block.size(), block.data()));
        m_transaction.reset(m_link->startTransaction(&status, 0, nullptr));
    }
    ~BareClient()
    {
        finish(m_transaction, &Firebird::ITransaction::commit);
        finish(m_link, &Firebird::IAttachment::detach);
    }

    void readAllRows()
    {
        using namespace db::client;
        Status status;
        Handle<Firebird::IResultSet> rows(m_link->openCursor(&status, m_transaction.get(), 0, allRows, SQL_DIALECT_V6,
                                                             nullptr, nullptr, nullptr, nullptr, 0));
        while (rows->fetchNext(&status, m_row.data()) == Firebird::IStatus::RESULT_OK) {
        }
        finish(rows, &Firebird::IResultSet::close);
    }

private:
    db::client::Handle<Firebird::IAttachment> m_link;
    db::client::Handle<Firebird::ITransaction> m_transaction;
    std::vector<char> m_row = std::vector<char>(1024);
};

void ReadRowsWithTheBareClient(benchmark::State& state)
{
    BareClient bare(filledDatabase());
    for (auto _ : state)
        bare.readAllRows();
}
CLINIC_BENCHMARK(ReadRowsWithTheBareClient);

/// With `beside`, each round is followed by the bare loop over the same rows, not timed but for the ratio of the two:
/// so a slow spell of the machine weighs on both alike, as it would not on two benchmarks run one after the other.
void readRows(benchmark::State& state, int rows, bool beside = false)
{
    const db::Login login = filledDatabase();
    db::Connection db(login);
    data::Query query(db, allRows);
    std::optional<BareClient> bare;
    if (beside)
        bare.emplace(login);
    QElapsedTimer timer;
    qint64 throughTheSet = 0;
    qint64 bareLoop = 0;
    for (auto _ : state) {
        timer.start();
        query.open();
        query.fetchUpTo(rows);
        throughTheSet += timer.nsecsElapsed();
        state.PauseTiming();
        query.close();
        if (bare) {
            timer.start();
            bare->readAllRows();
            bareLoop += timer.nsecsElapsed();
        }
        state.ResumeTiming();
    }
    if (bare)
        state.counters["to bare"] = double(throughTheSet) / double(bareLoop);
}

void ReadRowsThroughADataSet(benchmark::State& state)
{
    readRows(state, 200'000, true);
}
CLINIC_BENCHMARK(ReadRowsThroughADataSet);

void ReadTheFirstScreenful(benchmark::State& state)
{
    readRows(state, 40);
}
CLINIC_BENCHMARK(ReadTheFirstScreenful);

}  // namespace
