#include "Checks.h"

#include "../economics/Invariants.h"
#include "../warehouse/StockInvariants.h"
#include "support/Paths.h"

#include <QRegularExpression>
#include <QThread>

#include <map>

namespace stress {

void furnish(db::Connection& db)
{
    db.execute(R"(execute block as begin
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (4, 104, 'JOAN', 'PUIG');
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (5, 105, 'NURIA', 'SALA');
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (6, 106, 'PERE', 'VILA');
        update s_pacients set dom_titular = paccognom1 || ' ' || pacnom, dom_iban = 'ES9121000418450200051332';
        update s_empreses set empnif = 'B12345674', empadreca = 'C/ MAYOR 1';
        update bancs set iban = 'ES76 2100 0418 4012 3456 7891', sufijo = '001' where banregistre > 0;
        insert into s_entitats (entregistre, entcodi, entnom, entbic) values (1, '2100', 'CAIXABANK', 'CAIXESBBXXX');
        insert into tarifes (trfregistre, trfdescripcio, trfnif, irpf) values (5, 'SEGURMED', 'A08000001', 15);
        update s_professionals set prfpercentatge = 40, percentatge_mutua = 30, irpf = 15 where prfregistre = 1;
        update s_professionals set prfpercentatge = 50 where prfregistre = 2;
        insert into m_magatzems (magregistre, magcodi, magdescripcio) values (1, 'CEN', 'CENTRAL');
        insert into m_magatzems (magregistre, magcodi, magdescripcio) values (2, 'GAB', 'GABINETE 2');
        insert into m_departaments (depregistre, depcodi, depdescripcio) values (1, 'QUI', 'QUIRÓFANO');
        insert into m_proveidors (proregistre, pronom) values (1, 'DENTAL SUR');
        insert into m_articles (artregistre, artcodi, artdescripcio, magregistre) values (1, 'GAS01', 'GASAS', 1);
        insert into m_articles (artregistre, artcodi, artdescripcio, magregistre) values (2, 'GUA01', 'GUANTES', 2);
        insert into tractaments (traregistre, tracodi, tranom, modregistre, trapvp, travenda, iva)
        values (905, 'GAS', 'GASAS', 1, 4, 1, 1);
    end)");
}

namespace {

Journal readJournal(const QString& path)
{
    QFile file(path);
    Journal journal;
    // A workstation killed as it started may have written none.
    if (!file.open(QIODevice::ReadOnly))
        return journal;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith("end ")) {
            const QStringList parts = line.split(' ');
            journal.exitCode = parts.value(1).toInt();
            journal.why = parts.mid(5).join(' ');
        } else if (line.startsWith("refused ") || line.startsWith("busy ")) {
            journal.told << line.section(' ', 1);
            ++(line.startsWith("busy ") ? journal.busy : journal.refused);
        } else if (!line.isEmpty()) {
            journal.done << line;
        }
    }
    return journal;
}

/// Runs one of the server's tools on the database with the server's own folder, and gives its output.
QString runTool(const FirebirdServer& server, const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", server.path("firebird"));
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    tool.waitForFinished(-1);
    exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAll());
}

}  // namespace

QProcess* Workstations::start(unsigned seed, int operations)
{
    const QString journal = m_journals.filePath(QString("journal-%1").arg(m_started++));
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(builtProgram("stress-workstation"),
                   {m_login.database, m_login.password, QString::number(seed),
                    operations < 0 ? QString("each") : QString::number(operations), journal, "all"});
    m_running.emplace_back(process);
    return process;
}

void Workstations::waitForAll()
{
    for (const auto& process : m_running)
        process->waitForFinished(-1);
    m_running.clear();
}

int Workstations::killOneByOne(std::mt19937& random)
{
    int killed = 0;
    for (const auto& process : m_running) {
        QThread::msleep(random() % 150);
        killed += process->state() != QProcess::NotRunning;
        process->kill();
    }
    waitForAll();
    return killed;
}

std::vector<Journal> Workstations::journals(int first) const
{
    std::vector<Journal> all;
    for (int i = first; i < m_started; ++i)
        all.push_back(readJournal(m_journals.filePath(QString("journal-%1").arg(i))));
    return all;
}

QStringList missing(db::Connection& db, const std::vector<Journal>& all)
{
    const std::map<QString, QString> checks{
        {"book", "select 1 from s_citacions where citregistre = :k1 and pacregistre > 0"},
        {"visit", "select 1 from visites where citregistre = :k1 and visregistre = :k2"},
        {"lines", "select 1 from visites_tractaments where visregistre = :k1"},
        {"charge", "select 1 from visites v join carregs c on c.carregistre = v.carregistre "
                   "where v.visregistre = :k1 and v.carregistre = :k2 and v.viscarregada = '1'"},
        {"invoice", "select 1 from carregs where carregistre = :k1 and fraregistre = :k2"},
        {"collect", "select 1 from cobraments m where cobregistre = :k1 "
                    "and exists(select 1 from cobraments_carregs where cobregistre = m.cobregistre)"},
        {"advance", "select 1 from carregs where carregistre = :k1 and estat = 3"},
        {"credit", "select 1 from carregs where carregistre = :k1 and estat = 4 and abono > 0"},
        {"credit-advance", "select 1 from carregs where carregistre = :k1 and estat = 4 and abono > 0 "
                           "and rectifica_bestreta = 1"},
        {"budget", "select 1 from pressupostos where preregistre = :k1 and prenumero > 0 and preestat <> 0"},
        {"planned", "select 1 from pressupostos p where preregistre = :k1 and import_per_assignar = 0 "
                    "and exists(select 1 from pressupostos_quotes where preregistre = :k1 and tipus = 'C')"},
        {"down-payment", "select 1 from pressupostos_quotes q join carregs c on c.carregistre = q.carregistre "
                         "where q.quoregistre = :k2 and q.carregistre = :k1 and q.tipus = 'C' and c.estat = 3 "
                         "and exists(select 1 from cobraments where carregistre = :k1 and es_deposito = '1' "
                         "and quoregistre = :k2)"},
        {"debit", "select 1 from arxius_domiciliacions where arxregistre = :k1 and numrebuts > 0"},
        {"movement", "select 1 from movimientos where movregistre = :k1"},
        {"insured", "select 1 from visites where visregistre = :k1 and viscarregada = '1'"},
        {"insurer-invoice", "select 1 from tarifes_factures where frmregistre = :k1 and frmnumero > 0 "
                            "and (select count(*) from tarifes_factures where frmregistre between :k1 and :k2) "
                            "= :k2 - :k1 + 1"},
        {"insurer-collect", "select 1 from tarifes_cobraments where cbmregistre = :k1"},
        {"settle", "select 1 from liquidacions where liqregistre = :k1 and liqfactura > 0"},
        {"close", "select 1 from cierres_caja where cierre = :k1"},
        {"purchase", "select 1 from m_entrades where cprregistre = :k1"},
        {"delivery", "select 1 from m_sortides where cinregistre = :k1"},
        {"transfer", "select 1 from m_traspassos where tpmregistre = :k1"},
        {"order", "select 1 from m_comandespro where cprregistre = :k2 and :k1 = 0 "
                  "union all select 1 from m_comandesint where cinregistre = :k2 and :k1 = 1"},
        {"receive", "select 1 from m_entrades where entrregistre = :k1"},
        {"serve", "select 1 from m_sortides where sorregistre = :k1"},
    };
    QStringList absent;
    for (const Journal& journal : all) {
        for (const QString& line : journal.done) {
            const QStringList parts = line.split(' ');
            db::Params keys;
            for (int i = 1; i < parts.size(); ++i)
                keys.set(QString("k%1").arg(i), parts[i].toInt());
            const auto check = checks.find(parts[0]);
            if (check == checks.end() || !db.exists(check->second, keys))
                absent << line;
        }
    }
    return absent;
}

QStringList faults(db::Connection& db)
{
    const std::pair<const char*, const char*> rules[] = {
        {"a visit charged twice",
         R"(select t.visregistre from visites_tractaments t join carregs c on c.carregistre = t.carregistre
            where c.estat in (0, 1) group by 1 having count(distinct t.carregistre) > 1)"},
        {"a charge that no visit is charged with",
         R"(select carregistre from carregs c where estat in (0, 1) and rectifica_fra = 0 and mutua = 0
            and not exists(select 1 from visites where carregistre = c.carregistre))"},
        {"an invoice number given twice",
         R"(select fraregistre from carregs where fraregistre > 0
            group by serie, exercici, fraregistre having count(*) > 1)"},
        {"a budget number given twice",
         "select prenumero from pressupostos where prenumero > 0 group by prenumero having count(*) > 1"},
        {"a direct-debit file's name and order given twice",
         "select nom_arxiu from arxius_domiciliacions group by nom_arxiu, ordre having count(*) > 1"},
        {"a settlement invoice number given twice",
         R"(select liqfactura from liquidacions where liqfactura > 0
            group by empregistre, liqfactura having count(*) > 1)"},
        {"an order number given twice",
         R"(select cprnumero from m_comandespro group by cprexercici, cprnumero having count(*) > 1
            union all
            select cinnumero from m_comandesint group by cinexercici, cinnumero having count(*) > 1)"},
        {"an insurer's invoice number given twice",
         R"(select frmnumero from tarifes_factures where frmnumero > 0
            group by serie, exercici, frmnumero having count(*) > 1)"},
    };
    QStringList broken = brokenInvariants(db) + brokenStockInvariants(db);
    for (const auto& [name, offenders] : rules)
        if (const db::Row row = db.selectRow(offenders))
            broken << QString("%1 (%2)").arg(name, row[0].toString());
    return broken;
}

QStringList indexCounts(db::Connection& db, int& walked)
{
    const db::Rows segments = db.select(R"(
        select trim(i.rdb$relation_name), trim(i.rdb$index_name), coalesce(i.rdb$index_type, 0),
               i.rdb$expression_source, trim(s.rdb$field_name)
        from rdb$indices i
        join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name
        left join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name
        where coalesce(r.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0
        order by i.rdb$relation_name, i.rdb$index_name, s.rdb$field_position)");
    // A table's index, walked in its own order, or by its expression.
    std::map<std::pair<QString, QString>, QStringList> order;
    for (const db::Row& segment : segments) {
        const QString direction = segment[2].toInt() == 1 ? " desc" : "";
        QStringList& keys = order[{segment[0].toString(), segment[1].toString()}];
        if (!segment[3].isNull())
            keys = QStringList{segment[3].toString() + direction};
        else
            keys << '"' + segment[4].toString() + '"' + direction;
    }
    walked = int(order.size());
    QStringList differing;
    std::map<QString, qint64> natural;
    for (const auto& [index, keys] : order) {
        const auto& [table, name] = index;
        if (!natural.contains(table))
            natural[table] =
                db.selectValue(QString(R"(select count(*) from "%1" plan ("%1" natural))").arg(table)).toLongLong();
        const qint64 count = db.selectValue(QString(R"(select count(*) from (select 1 as one from "%1"
                                                       plan ("%1" order "%2") order by %3))")
                                                .arg(table, name, keys.join(", ")))
                                 .toLongLong();
        if (count != natural[table])
            differing << QString("%1 %2: %3 of %4 rows").arg(table, name).arg(count).arg(natural[table]);
    }
    return differing;
}

QStringList serviceValidation(const FirebirdServer& server, const db::Login& login)
{
    int exitCode = 0;
    const QString output =
        runTool(server, "fbsvcmgr",
                {login.database.section(':', 0, 0) + ":service_mgr", "-user", login.user, "-password", login.password,
                 "action_validate", "dbname", login.database.section(':', 1), "val_lock_timeout", "10"},
                exitCode);
    QStringList complaints;
    for (const QString& line : output.split('\n')) {
        if (line.contains("Warning:"))
            printf("%s\n", qPrintable(line.trimmed()));
        else if (line.contains(QRegularExpression(R"(\bERRORS found|\bError:)")))
            complaints << line.trimmed();
    }
    if (exitCode != 0 || !output.contains("Validation finished"))
        complaints << QString("exit %1: %2").arg(exitCode).arg(output.right(500));
    return complaints;
}

QStringList fullValidation(const FirebirdServer& server, const db::Login& login)
{
    // It is silent when it finds nothing. Its warnings, such as a pointer page that a server killed in the middle of
    // a write left marking a data page as full, are printed.
    int exitCode = 0;
    const QString output = runTool(
        server, "gfix", {"-v", "-full", "-user", login.user, "-password", login.password, login.database}, exitCode);
    QStringList complaints;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
        if (line.contains("warning", Qt::CaseInsensitive))
            printf("gfix: %s\n", qPrintable(line.simplified()));
        else if (!line.contains("Summary of validation errors"))
            complaints << line.trimmed();
    }
    if (exitCode != 0)
        complaints << QString("exit %1").arg(exitCode);
    return complaints;
}

void summarise(const std::vector<Journal>& all, qint64 elapsed)
{
    int done = 0, refused = 0, busy = 0, lost = 0;
    for (const Journal& journal : all) {
        done += journal.done.size();
        refused += journal.refused;
        busy += journal.busy;
        lost += journal.exitCode == 3;
    }
    printf("%zu runs, %d operations done, %d refused, %d records busy, %d runs lost the server, %.1f s\n", all.size(),
           done, refused, busy, lost, elapsed / 1000.0);
    std::map<QString, int> kinds;
    for (const Journal& journal : all)
        for (const QString& line : journal.done)
            ++kinds[line.section(' ', 0, 0)];
    QStringList byKind;
    for (const auto& [kind, times] : kinds)
        byKind << QString("%1 %2").arg(kind).arg(times);
    printf("  done: %s\n", qPrintable(byKind.join(", ")));
    std::map<QString, int> told;
    for (const Journal& journal : all)
        for (const QString& what : journal.told)
            ++told[what];
    for (const auto& [what, times] : told)
        printf("  %s: %d\n", qPrintable(what), times);
}

}  // namespace stress
