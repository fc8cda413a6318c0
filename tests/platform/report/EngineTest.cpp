#include "Reports.h"

namespace report {
namespace {

using testing::ElementsAre;

const Mark& markSaying(const Sheet& sheet, const QString& start)
{
    const auto mark = std::ranges::find_if(sheet.marks, [&](const Mark& m) { return m.text.startsWith(start); });
    if (mark == sheet.marks.end())
        throw Error("nothing says " + start);
    return *mark;
}

TEST(Expressions, GiveTheirValuesInSpanishForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[doctor] y [visits.VISITA] en [Clinic]", "Ana y 1 en Sonrisa"},
        {"[[DOCTOR] [sin cerrar", "[DOCTOR] [sin cerrar"},
        {"[DATA] [DATA|longdate] [DATA|weekday]", "01/02/2024 1 de febrero de 2024 jueves"},
        {"[SUM(IMPORT)] [SUM(IMPORT)|n0] [AVG(IMPORT)] [MAX(DATA)] [COUNT()]", "1.234,86 1.235 411,62 03/02/2024 3"},
        {"[SUM(lines.PREU)|money] [COUNT(lines)]", "10,00 6"},
        {"[SUM(IMPORT * VISITA)|money]", "3.704,18"},
        {"[VISITA == 1 || false ? 'DOCTOR]' + DOCTOR : 'no'|upper]", "DOCTOR]ANA"},
        {"[DOCTOR.length] [DOCTOR.toUpperCase()] [DATA.getFullYear()]", "3 ANA 2024"},
        {"&lt;[VISITA - 1|money?][null|money][0 / 0]&gt; [VISITA|yesno]", "<> Sí"},
        {"[typeof Qt] [typeof XMLHttpRequest] [typeof console]", "undefined undefined undefined"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_THAT(linesOf(run(QByteArray("<text>") + source + "</text>").sheets[0]), ElementsAre(expected));
}

TEST(Expressions, NameMonthsAndWeekdaysInCatalanForACatalanDocument)
{
    Data data = clinic();
    data.language = QLocale::Catalan;
    data.variables["ABRIL"] = QDate(2026, 4, 1);
    EXPECT_THAT(
        linesOf(
            run("<text>[DATA|longdate] [DATA|weekday] [DATA|month] [DATA] [ABRIL|longdate]</text>", data).sheets[0]),
        ElementsAre("1 de febrer de 2024 dijous febrer de 2024 01/02/2024 1 d’abril de 2026"));
}

TEST(Expressions, FaultsAreExplained)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<text>[NADIE]</text>", "NADIE"},
        {"<text>[lines.NADIE]</text>", "no tienen la columna NADIE"},
        {"<text>[VISITA|euros]</text>", "euros"},
        {"<text>[1 +]</text>", "SyntaxError"},
        {"<data set='otros'/>", "otros"},
        {"<script>throw 'basta'</script>", "basta"},
        {"<script>function f() { return f() + 1; }</script><text>[f()]</text>", "RangeError"},
        {"<text before='for (;;) try { while (true); } catch (e) {}'/>", "no termina"},
    };
    for (const auto& [bands, expected] : cases)
        EXPECT_THAT(errorOf([&] { run(bands); }).toStdString(), testing::HasSubstr(expected));
}

TEST(Scripts, KeepStateAndChangeWhatIsPrinted)
{
    Data data = clinic();
    data.functions = {{.name = "Twice", .call = [](const QVariantList& values) { return values[0].toInt() * 2; }}};
    const Sheet sheet = run(R"x(<script>var balance = 0;</script>
        <data before="balance += Twice(VISITA); self.visible = VISITA != 2">
        <text before="if (balance > 5) { self.text = '[' + balance + ']'; self.color = 'red' }">[balance]</text></data>)x",
                            data)
                            .sheets[0];
    EXPECT_THAT(linesOf(sheet), ElementsAre("2", "[12]"));
    EXPECT_EQ(sheet.marks[1].item->color, QColor(Qt::red));
}

TEST(Bands, ATableHasGroupsAndExactTotals)
{
    const Document document = run(visitsTable);
    EXPECT_THAT(linesOf(document.sheets[0]),
                ElementsAre("Paciente|Fecha|Importe", "Ana", "Núñez; \"Pepe\"|01/02/2024|0,10", "=1+1|02/02/2024|0,20",
                            "Suma Ana|0,30", "Luis", "<b>Çelik</b>|03/02/2024|1.234,56", "Suma Luis|1.234,56",
                            "Total|1.234,86"));
    EXPECT_EQ(document.outline.size(), 2u);
    EXPECT_THAT(linesOf(run("<table><col title='N' field='N'/></table>", numbers(0)).sheets[0]),
                ElementsAre("No hay datos para esta selección."));
}

TEST(Bands, DetailsFollowTheirMasterAndEachRecordCanHaveItsPage)
{
    const Document document = run(R"x(<pageheader><text>Visita [VISITA]</text></pageheader>
        <data newpage="1"><table set="lines"><col field="CONCEPTE"/><col field="DOCTOR"/></table><text>[SUM(lines.PREU)]</text></data>)x");
    ASSERT_EQ(document.sheets.size(), 3u);
    EXPECT_THAT(linesOf(document.sheets[1]), ElementsAre("Visita 2", "L1|Ana", "L2|Ana", "3,00"));
}

TEST(Pages, RepeatHeadersNumberThemselvesAndLoseNoRow)
{
    const Document document =
        run(R"x(<pagefooter><text>[Page] de [TotalPages] [Page == TotalPages ? 'fin' : 'sigue']</text></pagefooter>
        <table><group by="TEN" title="Grupo"/><col title="Número" field="N"/></table>)x",
            numbers(300));
    const size_t count = document.sheets.size();
    ASSERT_GT(count, 4u);
    int next = 1;
    for (size_t page = 1; page <= count; ++page) {
        QStringList lines = linesOf(document.sheets[page - 1]);
        EXPECT_EQ(lines.takeFirst(), "Número");
        EXPECT_EQ(lines.takeLast(), QString("%1 de %2 %3").arg(page).arg(count).arg(page == count ? "fin" : "sigue"));
        EXPECT_NE(lines.last(), "Grupo") << "a heading is left alone at the foot";
        lines.removeAll("Grupo");
        for (const QString& line : lines)
            EXPECT_EQ(line.toInt(), next++);
    }
    EXPECT_EQ(next, 301);
}

TEST(Pages, ALongTextRunsOverThemAndPushesDownWhatFollows)
{
    QStringList words;
    for (int i = 0; i < 4000; ++i)
        words << QString("palabra%1").arg(i);
    const Document document = run("<stack class='panel'><text>[Long]</text><text>Fin</text></stack>",
                                  {.variables = {{"Long", words.join(' ')}}});
    ASSERT_GT(document.sheets.size(), 3u);
    QString printed;
    for (const Sheet& sheet : document.sheets) {
        printed += markSaying(sheet, "palabra").text;
        for (const Mark& mark : sheet.marks)
            EXPECT_LE(mark.rect.bottom(), 287.1 * mm);
    }
    EXPECT_EQ(printed, words.join(' '));
    const Sheet& last = document.sheets.back();
    EXPECT_GE(markSaying(last, "Fin").rect.top() + 0.01, markSaying(last, "palabra").rect.bottom());
    EXPECT_TRUE(last.marks.front().rect.contains(markSaying(last, "Fin").rect));
}

TEST(Pages, HiddenLinesCloseUpAndBottomBandsSink)
{
    const Sheet sheet =
        run("<text if='0'>No</text><text>Arriba</text><band bottom='1'><text>Firma</text></band>").sheets[0];
    EXPECT_NEAR(markSaying(sheet, "Arriba").rect.top(), 10 * mm, 0.01);
    EXPECT_NEAR(markSaying(sheet, "Firma").rect.bottom(), 287 * mm, 0.01);
}

TEST(Pages, WhatHidesOrGrowsInOneColumnOfARowMovesOnlyThatColumnAndWhatLiesBelowBoth)
{
    const Sheet sheet = run(R"x(<band><row gap="6">
          <stack><picture if="0" h="18" grow="1"/><text>Emisor</text><text>Dirección</text></stack>
          <stack w="60"><text>Título</text><text>Número</text></stack>
        </row>
        <row class="panel"><stack><text>Cliente</text><text>Nombre</text></stack>
          <stack w="60"><text if="0">Paciente</text><text>Historia</text></stack></row>
        <text>Pie</text></band>)x")
                            .sheets[0];
    EXPECT_NEAR(markSaying(sheet, "Emisor").rect.top(), markSaying(sheet, "Título").rect.top(), 0.01)
        << "the hidden picture leaves no room above the issuer, and the title stays";
    EXPECT_NEAR(markSaying(sheet, "Cliente").rect.top(), markSaying(sheet, "Historia").rect.top(), 0.01)
        << "both columns of the panel move up with it, each closing its own gaps";
    EXPECT_GE(markSaying(sheet, "Pie").rect.top() + 0.01, markSaying(sheet, "Nombre").rect.bottom());
    EXPECT_LT(markSaying(sheet, "Cliente").rect.top(), markSaying(sheet, "Dirección").rect.bottom() + 6 * mm);
}

TEST(Pages, LabelsFillRowsAcross)
{
    const Document document =
        run("<report margin='0'><data columns='3' h='37'><text>[N]</text></data></report>", numbers(26));
    ASSERT_EQ(document.sheets.size(), 2u);
    EXPECT_THAT(linesOf(document.sheets[1]), ElementsAre("25|26"));
    EXPECT_NEAR(markSaying(document.sheets[1], "26").rect.left(), 70 * mm, 0.01);
}

TEST(CrossTables, AddUpAndSpillAcrossBeforeDown)
{
    EXPECT_THAT(
        linesOf(run("<cross row='DOCTOR' column='VISITA % 2' field='IMPORT' totals='1'/>").sheets[0]),
        ElementsAre("1|0|Total", "Ana|0,10|0,20|0,30", "Luis|1.234,56|1.234,56", "Total|1.234,66|0,20|1.234,86"));

    const Document wide = run(
        "<cross row='TEN' column=\"'Una columna ancha ' + (N - 1) % 10\" field='N' rowheadings='0'/>", numbers(600));
    ASSERT_EQ(wide.sheets.size(), 4u);
    EXPECT_TRUE(linesOf(wide.sheets[0])[1].startsWith("1|2|"));
    EXPECT_TRUE(linesOf(wide.sheets[1])[1].endsWith("|9|10"));
    EXPECT_TRUE(linesOf(wide.sheets[3]).last().endsWith("|600"));
}

TEST(Preparation, TakesReportsBuiltInCodeAndCanBeCancelled)
{
    const Page shown{.items = {{.x = 96, .y = 48, .w = 200, .h = 20, .text = literal("a[1]")}}};
    const Document document = prepare({.pages = {{.visible = false}, shown}});
    ASSERT_EQ(document.sheets.size(), 1u);
    EXPECT_EQ(markSaying(document.sheets[0], "a[1]").rect.topLeft(), QPointF(96 + 10 * mm, 48 + 10 * mm));

    const Template listing = readTemplate("<report><data><text>[N]</text></data></report>");
    EXPECT_THROW(prepare(listing, numbers(1000), [](int sheets) { return sheets < 3; }), Abort);
}

}  // namespace
}  // namespace report
