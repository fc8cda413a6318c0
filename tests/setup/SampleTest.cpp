/*
 * Checks the ready-made sample databases in two ways. The first runs lists of rules over one of
 * them; in the list kept here a rule is a query that returns rows just when the data breaks it, so
 * the result has to be empty. The second looks at how varied the small sample is: dated rows in
 * both of its years, the states of budgets and signature requests, and archived pictures that left
 * the clinic's database for the archive.
 */
#include "../economics/Invariants.h"
#include "../warehouse/StockInvariants.h"
#include "platform/os/Installation.h"
#include "support/Database.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One rule of the sample. The query gives no row while the rule holds; the first column of its
// first row goes into the failure message, so it should help to find the offender.
struct Rule {
    const char* name;
    // For runs of numbers the query compares how many distinct numbers there are with the span
    // from lowest to highest: 3, 4 and 6 are three numbers over a span of 6 - 3 + 1 = 4, so the
    // gap is reported. Charges that share an invoice number count once, while for budgets and
    // settlements count(distinct) against count(*) also reports a repeated number.
    const char* offenders;
};

/// What the sample's scripts could break beyond the ledger's and the stock's rules, which the operations keep: numbers
/// given in turn, and budgets that went through their states as the windows take them.
const Rule sampleRules[] = {
    {"invoice numbers run without gaps in their series and year",
     R"(select serie || '/' || exercici from carregs where fraregistre > 0 group by serie, exercici
        having count(distinct fraregistre) <> max(fraregistre) - min(fraregistre) + 1)"},
    {"credit numbers run without gaps in their series and year",
     R"(select credit_series || '/' || credit_year from carregs where abono > 0 group by credit_series, credit_year
        having count(distinct abono) <> max(abono) - min(abono) + 1)"},
    {"insurers' invoice numbers run without gaps in their series and year",
     R"(select serie || '/' || exercici from tarifes_factures where frmnumero is not null group by serie, exercici
        having count(distinct frmnumero) <> max(frmnumero) - min(frmnumero) + 1)"},
    {"budget numbers are given once each, without gaps",
     R"(select count(*) from pressupostos where preregistre <> 0
        having count(distinct prenumero) <> count(*) or max(prenumero) - min(prenumero) + 1 <> count(*))"},
    {"order numbers run without gaps in their year",
     R"(select cprexercici from m_comandespro group by cprexercici
        having count(*) <> max(cprnumero) - min(cprnumero) + 1
        union all
        select cinexercici from m_comandesint group by cinexercici
        having count(*) <> max(cinnumero) - min(cinnumero) + 1)"},
    {"settlement invoice numbers are given once each, without gaps, by each company",
     R"(select empregistre from liquidacions where liqregistre <> 0 group by empregistre
        having count(distinct liqfactura) <> count(*) or max(liqfactura) - min(liqfactura) + 1 <> count(*))"},
    {"a budget's state is named, and dated once it is no longer pending",
     R"(select preregistre from pressupostos p
        where preregistre <> 0
          and (preestat_txt is distinct from (select nomestat from s_estados where tabla = 'PRESSUPOSTOS'
                                               and estat = p.preestat and idioma = coalesce(p.idioma, 1))
               or preestat <> 0 and data_estat is null))"},
    {"a pending budget has taken and invoiced nothing, and an accepted one has spread all of its total",
     R"(select p.preregistre from pressupostos p
        where p.preregistre <> 0
          and (p.preestat = 0 and exists(select 1 from pressupostos_quotes where preregistre = p.preregistre
                                         and carregistre <> 0)
               or p.preestat = 1 and p.import_per_assignar <> 0
                  and exists(select 1 from pressupostos_quotes where preregistre = p.preregistre)))"},
    {"a budget that was stopped or cancelled had its direct debits invoiced before",
     R"(select q.quoregistre from pressupostos_quotes q join pressupostos p on p.preregistre = q.preregistre
        join arxius_domiciliacions a on a.arxregistre = q.arxregistre
        where q.arxregistre <> 0 and p.preestat <> 1 and a.fecha > cast(p.data_estat as date))"},
    {"a direct debit was due when its run invoiced it",
     R"(select q.quoregistre from pressupostos_quotes q join arxius_domiciliacions a on a.arxregistre = q.arxregistre
        where q.arxregistre <> 0 and q.data > a.fecha)"},
};

// Gives one text for each broken rule, its name with the first offender in brackets, and an empty
// list when all hold.
QStringList brokenSampleRules(db::Connection& db)
{
    QStringList broken;
    // A broken rule does not stop the ones after it. A stopped budget without a date passes the
    // rule on its direct debits, because a comparison with null is not true, but the rule on
    // states reports it.
    for (const auto& [name, offenders] : sampleRules)
        if (const db::Row row = db.selectRow(offenders))
            broken << QString("%1 (%2)").arg(name, row[0].toString());
    return broken;
}

void expectEveryRule(db::Connection& db)
{
    // EXPECT and not ASSERT, so that one broken list does not hide the others.
    EXPECT_THAT(brokenInvariants(db), IsEmpty());
    EXPECT_THAT(brokenStockInvariants(db), IsEmpty());
    EXPECT_THAT(brokenSampleRules(db), IsEmpty());
}

}  // namespace

/// The sample that AMBRELA_SAMPLE names, as the benchmarks take it: the small one, or "large", which is built only for
/// the benchmarks and takes minutes to check (AMBRELA_SAMPLE=large build/dev/tests/test-setup
/// --gtest_filter=EitherSample.*, once clinic-large is built).
class EitherSample : public DatabaseTest {
protected:
    // Any other value, or none, takes the small sample.
    EitherSample() : DatabaseTest(qgetenv("AMBRELA_SAMPLE") == "large" ? Contents::LargeSample : Contents::SmallSample)
    {
    }
};

TEST_F(EitherSample, KeepsEveryRule)
{
    expectEveryRule(db);
}

TEST_F(SampleDatabaseTest, TheSampleHasEveryKindOfRecordInEachOfItsYears)
{
    // The small sample's two years: each kind has rows in the first and in the last.
    const char* const kinds[][2] = {
        {"budgets", "select predata from pressupostos where preregistre <> 0"},
        {"direct-debit runs", "select fecha from arxius_domiciliacions where arxregistre <> 0"},
        {"insurers' documents", "select frmdata from tarifes_factures where frmregistre <> 0"},
        {"insurers' collections", "select cbmdata from tarifes_cobraments"},
        {"settlements", "select periodofin from liquidacions where liqregistre <> 0"},
        {"closed cash days", "select cobdata from cierres_caja"},
        {"purchase orders", "select cprdata from m_comandespro"},
        {"receipts", "select entrdata from m_entrades"},
        {"exits", "select sordata from m_sortides"},
        {"sales at the front desk", "select l.data from visites_tractaments l "
                                    "join tractaments t on t.traregistre = l.traregistre where t.travenda <> 0"},
        {"laboratory jobs", "select fecha_envio from envios_laboratorio"},
        {"filled questionnaires", "select fecha from cs_encuestas"},
        {"clinical reports", "select infdata from informes"},
        {"images", "select imgdata from imatges_miniatures where tipus = 0"},
        {"documents", "select imgdata from imatges_miniatures where tipus > 0"},
        {"signature requests", "select enviat_data from s_se_documents"},
        {"waiting-list entries", "select lisdata from listas"},
        {"recalls", "select avidata from avisos"},
    };
    // Each query must give one column, as it becomes r (d). A date more than 365 days back counts
    // as 1 and a later one as 2, so rows of 400 and 30 days ago give two distinct values, while
    // rows from the last year alone give one and fail. Dates over 730 days back or still to come
    // are left out. The days are counted from today, so the sample's dates have to lie close to
    // the day of the run.
    for (const auto& [kind, dates] : kinds)
        EXPECT_EQ(value(QString("select count(distinct iif(d < current_date - 365, 1, 2)) from (%1) r (d) "
                                "where d between current_date - 730 and current_date")
                            .arg(dates)),
                  2)
            << kind;

    // The list must match exactly, so a state missing from the sample fails as much as an unknown
    // one.
    EXPECT_THAT(texts("select distinct preestat from pressupostos where preregistre <> 0 order by 1"),
                ElementsAre("0", "1", "2", "3"));
    // The function sign() turns a number of instalments into 1 for some and 0 for none: first
    // those with a charge, then those without. D|1|1 therefore needs both, whatever their number.
    EXPECT_THAT(texts("select tipus, sign(sum(iif(carregistre <> 0, 1, 0))), sign(sum(iif(carregistre = 0, 1, 0))) "
                      "from pressupostos_quotes group by 1 order by 1"),
                ElementsAre("C|1|0", "D|1|1"))
        << "down payments taken; direct debits invoiced and still to come";
    EXPECT_GT(count("pressupostos_quotes q join pressupostos p on p.preregistre = q.preregistre "
                    "where p.preestat = 2 and q.arxregistre <> 0"),
              0)
        << "direct debits of a budget until it was stopped";
    EXPECT_GT(count("pressupostos where facturacion_periodica = '1'"), 0);
    EXPECT_GT(count("pressupostos_tractaments where num_visites > 0"), 0);
    EXPECT_THAT(texts("select distinct estat from s_se_documents order by 1"),
                ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_THAT(texts("select distinct recibido from envios_laboratorio order by 1"), ElementsAre("0", "1", "2"));
    // Removed is tested first, so an entry that was booked and then removed counts as removed.
    EXPECT_THAT(texts("select distinct iif(cerrada = 2, 'removed', iif(citregistre <> 0, 'booked', 'waiting')) "
                      "from listas order by 1"),
                ElementsAre("booked", "removed", "waiting"));
    EXPECT_THAT(texts("select distinct iif(avimarcat = 'X', 'done', 'due') from avisos order by 1"),
                ElementsAre("done", "due"));

    // The archived pictures and documents are in the archive beside the clinic, and no longer in the clinic.
    db::Connection archive({os::installationDir() + "/archive.fdb", login.user, login.password});
    // Lines of type and count, such as "0|12", in the same form as the counts taken from the
    // archive below.
    const QStringList archived =
        texts("select tipus, count(*) from imatges_miniatures where historic = 1 group by 1 order by 1");
    // The archive query writes the types 0 and 1 itself, for pictures and documents, so a further
    // type here would have nothing to be compared with.
    EXPECT_THAT(texts("select distinct tipus from imatges_miniatures where historic = 1 order by 1"),
                ElementsAre("0", "1"));
    QStringList inArchive;
    for (const db::Row& row : archive.select("select 0, count(*) from imatges union all "
                                             "select 1, count(*) from documents"))
        inArchive << row[0].toString() + '|' + row[1].toString();
    EXPECT_EQ(inArchive, archived);
    // An archived miniature stays in the clinic, but the picture or document it points to must
    // not.
    EXPECT_EQ(count("imatges i join imatges_miniatures m on m.imgregistre = i.imgregistre where m.historic = 1") +
                  count("documents d join imatges_miniatures m on m.docregistre = d.docregistre where m.historic = 1"),
              0);
    EXPECT_GT(count("imatges_miniatures where tipus >= 0 and historic = 0"), 0);
}
