/*
 * Supplies the report tests with fixed data, XML templates and small helpers around them. A test
 * passes bands or a whole template to `run`, which reads it and fills it from `clinic()` unless
 * given other data, then flattens the sheets with `linesOf` to compare them as strings. The
 * templates name the sets, fields and variable that `clinic()` defines, so a renamed column has to
 * change in both places. Failures are compared as text too, through `errorOf`.
 */
#pragma once

#include "platform/base/Decimal.h"
#include "platform/base/Error.h"
#include "platform/report/engine/Prepare.h"
#include "platform/report/exports/Writers.h"
#include "platform/report/model/TemplateFile.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace report {

// The amount is a whole number of hundredths, so money(123456) stands for 1234.56.
inline QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal::fromUnits(cents, 2));
}

/// Visits of two professionals; visit n has n lines.
inline Data clinic()
{
    // Ana has two visits in a row and Luis one, so grouping by DOCTOR gives groups of two and one.
    // The patients carry quotes, a semicolon, a leading equals sign and angle brackets, characters
    // that CSV, spreadsheets and markup treat specially.
    const Table visits{{"VISITA", "DOCTOR", "PACIENT", "DATA", "IMPORT"},
                       {{1, "Ana", "Núñez; \"Pepe\"", QDate(2024, 2, 1), money(10)},
                        {2, "Ana", "=1+1", QDate(2024, 2, 2), money(20)},
                        {3, "Luis", "<b>Çelik</b>", QDate(2024, 2, 3), money(123456)}}};
    // The detail rows are computed from the master row: visit 3 gives L1, L2 and L3 at 1.00, 2.00
    // and 3.00.
    const auto lines = [](const MasterRow& visit) {
        Table table{{"CONCEPTE", "PREU"}};
        for (int i = 1; i <= visit("VISITA").toInt(); ++i)
            table.rows.push_back({QString("L%1").arg(i), money(100 * i)});
        return table;
    };
    // The third member ties "lines" to its master by the name "visits", so the two strings must
    // match.
    return {.sets = {fixedDataSet("visits", visits), {"lines", lines, "visits"}}, .variables = {{"Clinic", "Sonrisa"}}};
}

inline Data numbers(int count)
{
    // Integer division makes blocks of ten: N 1 to 10 have TEN 0, and 11 starts TEN 1. A count of
    // zero leaves the table without rows.
    Table table{{"N", "TEN"}};
    for (int n = 1; n <= count; ++n)
        table.rows.push_back({n, (n - 1) / 10});
    return {.sets = {fixedDataSet("numbers", table)}};
}

// A bare fragment with no report element, so it can go to `run` alone or be joined into
// `everything`.
inline const QByteArray visitsTable = R"(<table total="Total"><group by="DOCTOR" total="Suma [DOCTOR]"/>
    <col title="Paciente" field="PACIENT"/><col title="Fecha" field="DATA" w="25"/>
    <col title="Importe" field="IMPORT" format="money" w="25" sum="1"/></table>)";

/// An object of every kind.
inline const QByteArray everything =
    R"x(<report margin="15"><script>var seen = 0;</script>
    <input name="Minimum" kind="number" value="3"/>
    <pageheader><row class="panel"><field label="Clínica">[Clinic]</field><barcode code="qr" w="20">[Clinic]</barcode></row>
    </pageheader>
    <title><gradient h="5" fill="#1f4e6b" to="white"/><text class="h1">Todo</text><text>Una <b>negrita</b>, [Minimum]</text><line/>
      <row><check field="1"/><shape form="ellipse" fill="red" h="4"/><barcode>ABC-123</barcode></row>
      <rich>{\rtf1 Texto {\i con formato}}</rich>
      <row><chart label="DATA" field="IMPORT" h="40" format="money"/><chart set="lines" plot="pie" label="CONCEPTE" field="PREU" h="30"/></row>
      <cross row="DOCTOR" column="DATA" field="IMPORT" totals="1"/></title>)x" +
    visitsTable + R"x(<summary before="seen++"><text if="seen">[SUM(lines.PREU) * 2|n1]</text></summary>
    <pagefooter><text>[Page]/[TotalPages]</text></pagefooter></report>)x";

// Input that starts with exactly "<report" is read as it stands; anything else, even a leading
// blank, gets wrapped in a report element.
inline Document run(const QByteArray& bands, const Data& data = clinic())
{
    return prepare(readTemplate(bands.startsWith("<report") ? bands : "<report>" + bands + "</report>"), data);
}

/// Each row of the sheet as its texts joined by "|".
inline QStringList linesOf(const Sheet& sheet)
{
    QStringList lines;
    for (const MarkRow& row : rowsOf(sheet, saysSomething)) {
        QStringList texts;
        for (const Mark* mark : row)
            texts << mark->text;
        lines << texts.join('|');
    }
    return lines;
}

// Other exception types pass through and fail the test. The fixed "no error" makes an action that
// unexpectedly succeeds show up in a text comparison.
inline QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.message();
    }
    return "no error";
}

}  // namespace report
