#include "agenda/freedays/UPrimerDia.h"
#include "agenda/online/UCitaOnLine.h"
#include "agenda/recalls/UAvisos.h"
#include "agenda/waiting/ULlistes.h"
#include "support/Bench.h"

namespace {

/// The sample with 5,000 more entries on the waiting lists and a recall notice for a third of the patients.
struct BusyClinic : BenchClinic {
    BusyClinic()
    {
        run(R"(execute block as
            declare n integer = 0;
        begin
            while (n < 5000) do
            begin
                n = n + 1;
                insert into listas (lisregistre, lstregistre, pacregistre, lisdata, estado)
                values (next value for c_llistes, 1 + mod(:n, 5), 1 + mod(:n * 7919, 1000), current_date - mod(:n, 300),
                        mod(:n, 4));
            end
        end;
        insert into avisos (pacregistre, avidata, tavregistre, avitext)
        select p.pacregistre, current_date - 700 + mod(p.pacregistre * 37, 1100),
               (select max(tavregistre) from tipus_avis), 'REVISIÓN'
        from s_pacients p where p.pacregistre > 0 and mod(p.pacregistre, 3) = 0;)");
    }

    /// Every professional of the clinic, as the search takes them.
    QString everybody()
    {
        QList<int> keys;
        for (const db::Row& row :
             db.select("select prfregistre from s_professionals where prfregistre > 0 and activo = 1 "
                       "order by prfregistre"))
            keys << row[0].toInt();
        count = int(keys.size());
        return TFPrimerDia::joinedKeys(keys);
    }

    int count = 0;
};

void FreeDaySearchOfEverybody(benchmark::State& state)
{
    BusyClinic clinic;
    const QString keys = clinic.everybody();
    measure(state, [&] {
        DMArxius.FIBDades().select("select * from primerdia(:p, :n, current_date, 7, 2, 0)",
                                   {{"p", keys}, {"n", clinic.count}});
    });
}
CLINIC_BENCHMARK(FreeDaySearchOfEverybody);

void BothMonthsOfEverybody(benchmark::State& state)
{
    BusyClinic clinic;
    const QString keys = clinic.everybody();
    measure(state, [&] {
        for (int month = 0; month < 2; ++month)
            DMArxius.FIBDades().select("select * from ocupacio_mes(:p, dateadd(:m month to current_date), 2)",
                                       {{"p", keys}, {"m", month}});
    });
}
CLINIC_BENCHMARK(BothMonthsOfEverybody);

/// The window of the general list, which holds a fifth of the entries, from nothing to its first screen.
void ShowAWaitingList(benchmark::State& state)
{
    BusyClinic clinic;
    clinic.run(
        "insert into s_usuaris_config (usrregistre, modulo, proceso, registro) values (0, 'LISTAS', 'LISTA', 1);");
    measure(state, [] {
        TFLlistes* lists = TFLlistes::open();
        settle();
        delete lists;
    });
}
CLINIC_BENCHMARK(ShowAWaitingList);

void ShowEveryPendingNotice(benchmark::State& state)
{
    BusyClinic clinic;
    measure(state, [] {
        TFAvisos notices;
        notices.resize(1240, 660);
        showWindow(notices);
    });
}
CLINIC_BENCHMARK(ShowEveryPendingNotice);

void ShowTheOnLineAppointments(benchmark::State& state)
{
    BusyClinic clinic;
    measure(state, [] {
        TFCitaOnLine* list = TFCitaOnLine::open();
        settle();
        delete list;
    });
}
CLINIC_BENCHMARK(ShowTheOnLineAppointments);

void CountTheOnLineAppointments(benchmark::State& state)
{
    BusyClinic clinic;
    measure(state,
            [] { DMArxius.FIBDades().selectRow("select cites, pendents from donem_cites_online(current_date)"); });
}
CLINIC_BENCHMARK(CountTheOnLineAppointments);

}  // namespace
