#include "chart/perio/Periodontics.h"
#include "chart/perio/PerioCharts.h"
#include "chart/perio/UFrameIndexPlaca.h"
#include "chart/perio/UFramePeriodoncia.h"
#include "core/routines/System.h"
#include "support/Clinic.h"

#include <QColorDialog>
#include <QLineEdit>

using namespace chart;
using testing::ElementsAre;

TEST(PerioRules, DepthsAreTwoDigitsAndTheBleedingComesAfter)
{
    const QString stored = "010203040506070809101112"
                           "1010"
                           "ABCDEFGHIJKL";
    const ToothDepths depths = readDepths(stored);
    EXPECT_THAT(depths.gum, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(depths.bone, ElementsAre(7, 8, 9, 10, 11, 12));
    EXPECT_THAT(depths.bleeding, ElementsAre(true, false, true, false));
    EXPECT_EQ(writeDepths({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, stored), stored.left(28));
    EXPECT_EQ(writeDepths({7}, QString(40, '0')), "07" + QString(26, '0'));

    const QString short27 = QString(24, '0') + "101";
    EXPECT_THAT(readDepths(short27).bleeding, ElementsAre(true, false, true, false));
    EXPECT_EQ(withBleeding(short27, 3, true), short27 + "1");
    EXPECT_EQ(withBleeding(QString(40, '0'), 0, true), QString(24, '0') + "1" + QString(15, '0'));
    EXPECT_EQ(readDepths("").gum[0], 0);
}

TEST(PerioRules, SitesLieThreePixelsAMillimetreFromTheMargin)
{
    const std::tuple<int, PerioRow, int, int, QPoint> cases[] = {
        {11, PerioRow::UpperFirst, 1, 10, {206, 44}},   {11, PerioRow::UpperSecond, 1, 10, {206, 162}},
        {43, PerioRow::LowerSecond, 0, 10, {170, 333}}, {18, PerioRow::UpperFirst, 1, 0, {44, 80}},
        {43, PerioRow::LowerFirst, 1, 0, {177, 248}},   {31, PerioRow::LowerFirst, 2, 2, {248, 252}},
        {26, PerioRow::UpperSecond, 1, 0, {350, 129}},  {38, PerioRow::LowerSecond, 1, 1, {399, 309}},
    };
    for (const auto& [tooth, row, site, depth, point] : cases)
        EXPECT_EQ(perioPoint(tooth, row, site, depth), point) << tooth << " site " << site;
    EXPECT_EQ(perioLine(PerioRow::UpperFirst, true, false, {}).size(), 24u);
}

TEST(PerioRules, EverySiteOfEveryRowStartsOnItsBaseLine)
{
    // The outer line of sites 1 and 3, then the middle site's for each group of teeth.
    struct Row {
        PerioRow row;
        int outer;
        std::vector<std::pair<std::vector<int>, int>> middles;
    };
    const Row rows[] = {
        {PerioRow::UpperFirst,
         83,
         {{{18, 17, 27, 28}, 80}, {{16, 15, 14, 24, 25, 26}, 77}, {{13, 12, 11, 21, 22, 23}, 74}}},
        {PerioRow::UpperSecond,
         123,
         {{{18, 17, 27, 28}, 126}, {{16, 15, 14, 24, 25, 26}, 129}, {{13, 12, 11, 21, 22, 23}, 132}}},
        {PerioRow::LowerFirst,
         258,
         {{{48, 47, 46, 45, 44, 34, 35, 36, 37, 38}, 255}, {{43, 33}, 248}, {{42, 41, 31, 32}, 251}}},
        {PerioRow::LowerSecond,
         303,
         {{{48, 47, 46, 45, 44, 34, 35, 36, 37, 38}, 306}, {{43, 33}, 312}, {{42, 41, 31, 32}, 309}}},
    };
    for (const Row& row : rows) {
        int teeth = 0;
        for (const auto& [group, middle] : row.middles) {
            for (const int tooth : group) {
                ++teeth;
                EXPECT_TRUE(rowsOf(tooth).first == row.row || rowsOf(tooth).second == row.row) << tooth;
                for (int site = 0; site < 3; ++site)
                    EXPECT_EQ(perioPoint(tooth, row.row, site, 0).y(), site == 1 ? middle : row.outer)
                        << tooth << " row " << int(row.row) << " site " << site + 1;
            }
        }
        EXPECT_EQ(teeth, 16);
    }
}

TEST(PerioRules, ThePlaqueIndexDropsTheFraction)
{
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {2, 1},    {3, 2},    {9, 7},
                                         {10, 7}, {11, 8}, {127, 99}, {128, 100}};
    for (const auto& [marked, index] : cases)
        EXPECT_EQ(plaqueIndex(marked), index) << marked;
}

TEST(PerioRules, TheDepthDialogNamesTheSidesByQuadrant)
{
    const std::pair<int, QString> cases[] = {{11, "D I S T A L|M E S I A L|Vestibular|Palatino"},
                                             {28, "M E S I A L|D I S T A L|Vestibular|Palatino"},
                                             {35, "M E S I A L|D I S T A L|Lingual|Vestibular"},
                                             {48, "D I S T A L|M E S I A L|Lingual|Vestibular"}};
    for (const auto& [tooth, labels] : cases) {
        const auto found = depthLabels(tooth);
        ASSERT_TRUE(found) << tooth;
        EXPECT_EQ(QStringList({found->left, found->right, found->first, found->second}).join('|'), labels);
    }
    for (const int wrong : {10, 19, 20, 30, 39, 49, 55})
        EXPECT_FALSE(depthLabels(wrong)) << wrong;
}

namespace {

/// A patient at a visit of 10/03/2026, with the periodontal page open.
class Periodontics : public Clinic {
protected:
    Periodontics()
    {
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-10');)");
        db.execute("update or insert into parametres_maquina (maquina) values (:machine) matching (maquina)",
                   {{"machine", NomMaquina()}});
    }

    void open(QWidget& page)
    {
        page.resize(1240, 660);
        showWindow(page);
    }

    /// Presses a tooth on the chart, then double-clicks it, and fills the depth dialog with these.
    void enterDepths(PerioChart& chart, int tooth, const QStringList& depths)
    {
        onDialog("FProfundidades", [depths](QDialog& dialog) {
            for (int i = 0; i < depths.size(); ++i)
                type(dialog, QString(i < 6 ? "EE%1" : "EH%1").arg(i % 6 + 1), depths[i]);
            click(dialog, "BitBtn1");
        });
        const QPoint at = chart.positionOf(QPointF(siteX(tooth, 1), tooth < 30 ? 100 : 280));
        clickAt(chart, at);
        doubleClickAt(chart, at);
    }

    QString column(const QString& name) { return value("select " + name + " from periodoncia").toString(); }
};

}  // namespace

TEST_F(Periodontics, ANewRecordIsStoredAtOnceAndCancelDropsIt)
{
    TfrPeriodoncia page;
    page.Obrir(1, 1, {2026, 3, 10});
    open(page);
    EXPECT_FALSE(isEnabled(page, "SBOkPerio"));
    click(page, "SBEditPerio");
    EXPECT_FALSE(page.isEditing());

    click(page, "SBNouPerio");
    EXPECT_TRUE(page.isEditing());
    EXPECT_THAT(texts("select pacregistre, visregistre, prddata, p18, m48 from periodoncia"),
                ElementsAre("1|1|10/03/2026|" + QString(40, '0') + "|0"));
    EXPECT_FALSE(isEnabled(page, "SBNouPerio"));
    click(page, "SBCancelPerio");
    EXPECT_EQ(count("periodoncia"), 0);
    EXPECT_FALSE(page.isEditing());
}

TEST_F(Periodontics, DepthsBleedingAndMobilityAreStoredAndCancelRestoresThem)
{
    TfrPeriodoncia page;
    page.Obrir(1, 1, {2026, 3, 10});
    open(page);
    auto& chart = find<PerioChart>(page, "IPizarra_Act");
    auto& bleeding = find<BleedingChart>(page, "PSangrat_Act");
    click(page, "SBNouPerio");
    // With no tooth chosen yet, a double click has no tooth to ask for.
    doubleClickAt(chart, chart.positionOf(QPointF(100, 192)));
    clickAt(bleeding, bleeding.positionOf(BleedingChart::quarterCentre(36, 0)));
    clickAt(bleeding, bleeding.positionOf(BleedingChart::quarterCentre(23, 2)));
    type(page, "M36", "2");
    enterDepths(chart, 23, {"3", "4", "5", "", "2", "3", "1", "1", "1", "1", "1", "1"});
    EXPECT_EQ(column("p23"), "030405000203010101010101"
                             "0010");
    click(page, "SBOkPerio");
    EXPECT_EQ(column("p36").mid(24, 4), "1000");
    EXPECT_EQ(column("m36"), "2");

    click(page, "SBEditPerio");
    enterDepths(chart, 23, {"9"});
    enterDepths(chart, 46, {"6", "6", "6"});
    clickAt(bleeding, bleeding.positionOf(BleedingChart::quarterCentre(36, 0)));
    EXPECT_EQ(column("p46").left(6), "060606");
    click(page, "SBCancelPerio");
    EXPECT_EQ(column("p23"), "030405000203010101010101"
                             "0010");
    EXPECT_EQ(column("p46"), QString(40, '0'));
    EXPECT_EQ(column("p36").mid(24, 4), "1000");
    EXPECT_TRUE(bleeding.isMarked(36, 0));
}

TEST_F(Periodontics, OutsideAnEditTheChartsAreShutAndDeletingAsks)
{
    run(R"(insert into periodoncia (prdregistre, pacregistre, visregistre, prddata) values (1, 1, 1, '2026-01-01');
           insert into periodoncia (prdregistre, pacregistre, visregistre, prddata, p11)
           values (2, 1, 1, '2026-02-01', '000000000000000000000000' || '1111');)");
    TfrPeriodoncia page;
    page.Obrir(1, 1, {2026, 3, 10});
    open(page);
    auto& bleeding = find<BleedingChart>(page, "PSangrat_Act");
    EXPECT_TRUE(bleeding.isMarked(11, 3));
    EXPECT_FALSE(isEnabled(page, "PSangrat_Act"));
    EXPECT_FALSE(isEnabled(page, "IPizarra_Act"));

    expectQuestion("periodoncia", Answer::No);
    click(page, "SBDelPerio");
    expectQuestion("periodoncia", Answer::Yes);
    click(page, "SBDelPerio");
    EXPECT_THAT(texts("select prdregistre from periodoncia"), ElementsAre("1"));
    EXPECT_FALSE(bleeding.isMarked(11, 3));
}

TEST_F(Periodontics, ColoursAreThisComputersOwn)
{
    run("insert into parametres_maquina (maquina) values ('CONSULTA2');");
    TfrPeriodoncia page;
    page.Obrir(1, 1, {2026, 3, 10});
    open(page);
    onDialog("FColores", [](QDialog& dialog) {
        // A double click on a colour offers the colours; a single one does nothing.
        auto& gum = find<QWidget>(dialog, "PColorEncia");
        clickAt(gum, gum.rect().center());
        onDialog("", [](QDialog& colours) {
            static_cast<QColorDialog&>(colours).setCurrentColor(QColor(200, 30, 40));
            colours.accept();
        });
        doubleClickAt(gum, gum.rect().center());
        type(dialog, "EE", "x");
        click(dialog, "BitBtn1");
        EXPECT_TRUE(dialog.isVisible());
        type(dialog, "EE", "3");
        click(dialog, "BitBtn1");
    });
    expectMessage("número entero");
    click(page, "SBColores");
    EXPECT_THAT(texts("select maquina, ancho_encia from parametres_maquina order by 1"),
                ElementsAre("CONSULTA2|1", NomMaquina() + "|3"));
    EXPECT_EQ(value("select color_encia from parametres_maquina where maquina = :m", {{"m", NomMaquina()}}).toInt(),
              200 + 30 * 256 + 40 * 65536);
}

TEST_F(Periodontics, ThePlaqueIndexCountsTheMarkedSurfaces)
{
    TfrIndexPlaca page;
    page.Obrir(1, 1, {2026, 3, 10});
    open(page);
    auto& chart = find<PlaqueChart>(page, "PanelIndex");
    EXPECT_FALSE(isEnabled(page, "PanelIndex"));

    click(page, "SBNouIndex");
    for (const auto& [tooth, sector] : std::initializer_list<std::pair<int, int>>{{13, 2}, {21, 0}, {46, 1}, {46, 3}})
        clickAt(chart, chart.positionOf(PlaqueChart::sectorCentre(tooth, sector)));
    EXPECT_EQ(textOf(page, "EIndex"), "3");
    clickAt(chart, chart.positionOf(PlaqueChart::sectorCentre(46, 3)));
    EXPECT_EQ(textOf(page, "EIndex"), "2");
    EXPECT_EQ(count("index_placa"), 0);
    click(page, "SBOkIndex");
    EXPECT_THAT(texts("select index_actual, index_data, ip_13p, ip_21v, ip_46m, ip_46d, ip_11v from index_placa"),
                ElementsAre("2|10/03/2026|1|1|1|0|"));

    click(page, "SBEditIndex");
    clickAt(chart, chart.positionOf(PlaqueChart::sectorCentre(13, 2)));
    EXPECT_EQ(textOf(page, "EIndex"), "1");
    click(page, "SBCancelIndex");
    EXPECT_TRUE(chart.isMarked(13, 2));
    EXPECT_EQ(textOf(page, "EIndex"), "2");
}

using PeriodonticsScreenshots = Periodontics;

TEST_F(PeriodonticsScreenshots, TheChartsOfAPatient)
{
    auto depths = [](int seed) {
        QString value;
        for (int i = 0; i < 12; ++i)
            value += QString::number((seed * 7 + i * 3) % 5 + (i < 6 ? 1 : 3)).rightJustified(2, '0');
        return value + (seed % 3 == 0 ? "1010" : seed % 4 == 0 ? "0100" : "0000");
    };
    QStringList assignments;
    for (const bool upper : {true, false})
        for (const bool right : {false, true})
            for (const int tooth : perioHalf(upper, right))
                assignments
                    << QString("p%1 = '%2', m%1 = %3").arg(tooth).arg(depths(tooth)).arg(tooth % 9 == 0 ? 2 : 0);
    run("insert into periodoncia (prdregistre, pacregistre, visregistre, prddata, observacions) "
        "values (1, 1, 1, '2025-11-04', 'Bolsas en sectores posteriores.');"
        "insert into periodoncia (prdregistre, pacregistre, visregistre, prddata) values (2, 1, 1, '2026-03-10');"
        "update periodoncia set " +
        assignments.join(", ") + " where prdregistre = 2;");
    TfrPeriodoncia perio;
    perio.Obrir(1, 1, {2026, 3, 10});
    open(perio);
    screenshot(perio, "chart-periodontics");

    QStringList marks;
    for (const int tooth : {11, 12, 16, 17, 26, 36, 37, 46, 47, 31, 41})
        marks << QString("ip_%1v = '1', ip_%1d = '1'").arg(tooth);
    run("insert into index_placa (ipregistre, pacregistre, visregistre, index_data, index_actual) "
        "values (1, 1, 1, '2025-06-02', 41);"
        "insert into index_placa (ipregistre, pacregistre, visregistre, index_data, index_actual) "
        "values (2, 1, 1, '2025-11-04', 28);"
        "insert into index_placa (ipregistre, pacregistre, visregistre, index_data, index_actual) "
        "values (3, 1, 1, '2026-03-10', 17);"
        "update index_placa set " +
        marks.join(", ") + ", ip_46p = '1' where ipregistre = 3;");
    TfrIndexPlaca plaque;
    plaque.Obrir(1, 1, {2026, 3, 10});
    open(plaque);
    screenshot(plaque, "chart-plaque-index");
}
