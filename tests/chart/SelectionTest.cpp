/*
 * Tests the functions that load, draw and write a list of chosen treatment lines, and the dialog
 * in which such a list is built by clicking on teeth. Both work on the patient, visit and
 * treatments that the fixture inserts, and the results are read back from the tables of the list's
 * owner: a visit, a budget or the patient's situation. A dialog test hands its clicks to
 * onDialog() before it calls Mostrar(), which answers true when the dialog was accepted and false
 * when it was cancelled.
 */
#include "chart/selection/Selection.h"
#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/selection/UFSeleccionTratMultiple.h"
#include "chart/teeth/Teeth.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QThread>

#include <thread>

using namespace chart;

namespace {

/// A new clinic with a patient, a visit of today's and the treatments of two groups, priced under the general tariff.
class Selection : public Clinic {
protected:
    Selection()
    {
        // The treatments differ in what the tests depend on: 101 is a filling at 40, 102 needs no
        // tooth and costs 50, 103 is a bridge with two end teeth at 300, and 104 is a crown on one
        // tooth at 200. Changing a price here changes the lines and totals expected below.
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, modregistre)
            values (1, 'SOL', 'ELENA', 'SOLER', 1);
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, current_date);
            insert into grups_tractaments (grtregistre, grtnom, modregistre) values (1, 'CONSERVADORA', 1);
            insert into grups_tractaments (grtregistre, grtnom, modregistre) values (2, 'PRÓTESIS', 1);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, grtregistre, trapeces, traobturacio,
                                     peptractamentbmp, trapvp)
            values (101, 'OBC', 'OBTURACIÓN', 1, 1, '1', '1', 10, 40);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, grtregistre, trapeces,
                                     peptractamentbmp, trapvp)
            values (102, 'HIG', 'HIGIENE', 1, 1, '0', 0, 50);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, grtregistre, trapeces, trapont,
                                     peptractamentbmp, trapvp)
            values (103, 'PZR', 'PUENTE', 1, 2, '1', '1', 20, 300);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, grtregistre, trapeces,
                                     peptractamentbmp, trapvp)
            values (104, 'CZR', 'CORONA', 1, 2, '1', 5, 200);)");
    }

    /// Accepts a visit line as a workstation would write it by hand.
    int visitLine(int treatment, int tooth, const QString& extra = {}, const QString& values = {})
    {
        // Two units at 99 match no tariff price, so an untouched line can be told from a rewritten
        // one: a filling on 26 that is replaced reads OBC|26|0|1|40 afterwards. The extra columns
        // and their SQL literals are spliced in as text and must be given together.
        return db
            .call(QString("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, "
                          "tracodi, peca1, unitats, trvimport_unitari%1) values (1, 1, 1, :treatment, "
                          "(select tracodi from tractaments where traregistre = :treatment), :tooth, 2, 99%2) "
                          "returning trvregistre")
                      .arg(extra.isEmpty() ? "" : ", " + extra, values.isEmpty() ? "" : ", " + values),
                  {{"treatment", treatment}, {"tooth", tooth}})[0]
            .toInt();
    }

    // Builds a new line, so source is left alone; in a loaded line it holds the key of the stored
    // row. A last tooth of 0 means a single tooth, and a first tooth of 0 means none. The five
    // surface flags stand for faces 2, 4, 5, 6 and 8, in that order.
    static ChosenLine chosen(int treatment, int first, int last = 0, const QString& surfaces = "00000")
    {
        ChosenLine line;
        line.treatment = treatment;
        line.firstTooth = first;
        line.lastTooth = last;
        line.surfaces = surfaces;
        line.filling = treatment == 101;
        return line;
    }

    /// The visit's lines, each as code|first|last|units|price|remarks.
    QStringList visitLines()
    {
        // Sorting by code and tooth keeps the result independent of the order in which the lines
        // were written.
        return texts("select tracodi, peca1, peca2, unitats, trvimport_unitari, coalesce(observacions, '') "
                     "from visites_tractaments where visregistre = 1 order by tracodi, peca1");
    }
};

// The place is always named by its permanent tooth, even where a milk tooth stands: in a child's
// mouth, clicking 15 yields 55. The centre of the cell is converted to a widget position before
// the click.
void clickTooth(QDialog& dialog, int tooth)
{
    auto& chart = find<Odontogram>(dialog, "ICapa1");
    clickAt(chart, chart.positionOf(odontogramCell(permanentTooth(tooth)).center()));
}

void chooseTreatment(QDialog& dialog, int group, const QString& name)
{
    click(dialog, QString("Grupo%1").arg(group));
    auto& list = find<TDadesGrid>(dialog, "DadesGrid1");
    // Locating the row makes it the current treatment, the one that the next click on a tooth
    // places. A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(list.dataSet()->locate("TRANOM", name)) << name.toStdString();
}

}  // namespace

/// The pictures of a chosen line are those the database lays for the same record.
TEST_F(Selection, AChosenLineIsDrawnAsTheStoredOneWouldBe)
{
    // Adds a prosthesis, a kind that the fixture lacks, for the case that runs from 13 to 23.
    run("insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, traprotesis, "
        "peptractamentbmp) values (105, 'PPA', 'PRÓTESIS', 1, '1', '1', 9);");
    // The cases cover a filling with and without marked faces, a bridge given in both directions
    // (14 to 24 and 24 to 14), milk teeth (54 to 52), a crown that is given a last tooth, and
    // lines without a tooth.
    const struct {
        int treatment, picture, first, last;
        QString surfaces;
    } cases[] = {
        {101, 10, 16, 0, "01100"}, {101, 10, 26, 0, "00000"}, {104, 5, 11, 0, ""},   {103, 20, 14, 24, ""},
        {103, 20, 24, 14, ""},     {105, 9, 13, 23, ""},      {103, 20, 54, 52, ""}, {104, 5, 13, 23, ""},
        {102, 0, 0, 0, ""},        {104, 5, 0, 0, ""},
    };
    int record = 0;
    for (const auto& c : cases) {
        ChosenLine line = chosen(c.treatment, c.first, c.last, c.surfaces.isEmpty() ? "00000" : c.surfaces);
        // chosen() sets no picture, so the case supplies the number that the treatment's row has
        // in peptractamentbmp.
        line.picture = c.picture;
        QStringList drawn;
        for (const LaidPicture& laid : chosenPictures(line))
            drawn << QString("%1:%2").arg(laid.tooth).arg(laid.picture);
        ++record;
        // Inserting the record is enough for the database to fill pecapacient. A new key for each
        // case keeps the pictures of earlier cases out of the comparison.
        db.execute("insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca, sitpeca2, sitobt2, "
                   "sitobt4, sitobt5, sitobt6, sitobt8) values (:key, 1, :treatment, :first, :last, :s2, :s4, :s5, "
                   ":s6, :s8)",
                   {{"key", record},
                    {"treatment", c.treatment},
                    {"first", c.first},
                    {"last", c.last},
                    {"s2", line.surfaces.mid(0, 1)},
                    {"s4", line.surfaces.mid(1, 1)},
                    {"s5", line.surfaces.mid(2, 1)},
                    {"s6", line.surfaces.mid(3, 1)},
                    {"s8", line.surfaces.mid(4, 1)}});
        // Both sides are ordered lists, so the pictures must agree in sequence as well as in
        // content.
        EXPECT_EQ(drawn, texts("select peppeca || ':' || peptractamentbmp from pecapacient where sitregistre = :key "
                               "order by pepregistre",
                               {{"key", record}}))
            << c.treatment << " " << c.first << "-" << c.last;
    }
}

TEST_F(Selection, TheDialogPlacesTreatmentsOnTheTeethAndWritesThemAsTheVisitsLines)
{
    // A visit line with a remark is not offered for replacement: the grid below starts with OBC
    // and never shows this crown. It has to survive the acceptance under its own key, with its 2
    // units at 99.
    const int remarked = visitLine(104, 36, "observacions", "'AJUSTAR'");
    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        chooseTreatment(dialog, 1, "OBTURACIÓN");
        EXPECT_EQ(textOf(dialog, "GradientLabel1"), "Hacer click en la pieza para añadir");
        clickTooth(dialog, 16);
        // The buttons act on the filling just placed on 16. Faces 4 and 5 are stored as 01100 in
        // the order 2, 4, 5, 6, 8.
        click(dialog, "sb4");
        click(dialog, "sb5");
        chooseTreatment(dialog, 1, "HIGIENE");
        EXPECT_EQ(textOf(dialog, "GradientLabel1"), "Doble-click para añadir tratamiento");
        doubleClickCell(dialog, "DadesGrid1", 0, "TRANOM");
        chooseTreatment(dialog, 2, "PUENTE");
        EXPECT_EQ(textOf(dialog, "GradientLabel1"), "Hacer click en piezas inicial y final");
        // A treatment on teeth is not added by a double click.
        doubleClickCell(dialog, "DadesGrid1", find<TDadesGrid>(dialog, "DadesGrid1").dataSet()->row(), "TRANOM");
        EXPECT_EQ(columnTexts(dialog, "GTractaments", "TRACODI"), (QStringList{"OBC", "HIG"}));
        // The bridge is clicked from 24 to 14, yet it is stored as 14 to 24: the ends are put in
        // order whichever is clicked first.
        clickTooth(dialog, 24);
        // Another row chosen between the clicks is left as it was: the second click completes the bridge.
        find<TDadesGrid>(dialog, "GTractaments").dataSet()->moveTo(0);
        clickTooth(dialog, 14);
        chooseTreatment(dialog, 2, "CORONA");
        clickTooth(dialog, 11);
        clickTooth(dialog, 21);
        // The last crown goes again.
        find<TDadesGrid>(dialog, "GTractaments").dataSet()->last();
        click(dialog, "nvEsborrar");
        EXPECT_EQ(columnTexts(dialog, "GTractaments", "TRACODI"), (QStringList{"OBC", "HIG", "PZR", "CZR"}));
        const auto& chart = find<Odontogram>(dialog, "ICapa1");
        // Each pair is a picture and then its tooth. The filling's base picture is 10, so faces 4
        // and 5 give 14 and 15 on tooth 16. The bridge's base is 20, which gives 22 on tooth 14
        // and 21 on tooth 24. Only a superset is asked for, as the chart may hold other pictures
        // too.
        EXPECT_THAT(chart.pictures(),
                    testing::IsSupersetOf({LaidPicture{14, 16}, LaidPicture{15, 16}, LaidPicture{22, 14},
                                           LaidPicture{21, 24}, LaidPicture{5, 11}}));
        click(dialog, "SBSortir");
    });
    // The question comes up while Mostrar() is running the dialog, so its answer has to be
    // arranged beforehand.
    expectQuestion("borrar el registro", Answer::Yes);
    TFSeleccionTratMultiple selection;
    EXPECT_TRUE(selection.Mostrar(1, 1, SelectionOwner::Visit, 1));
    EXPECT_EQ(visitLines(), (QStringList{"CZR|11|0|1|200|", "CZR|36|0|2|99|AJUSTAR", "HIG|0|0|1|50|", "OBC|16|0|1|40|",
                                         "PZR|14|24|1|300|"}));
    EXPECT_EQ(value("select texte from visites_tractaments where tracodi = 'PZR'").toString(),
              "PUENTE de la pieza 14 a la pieza 24");
    EXPECT_EQ(value("select trvobt2 || trvobt4 || trvobt5 || trvobt6 || trvobt8 from visites_tractaments "
                    "where tracodi = 'OBC'")
                  .toString(),
              "01100");
    EXPECT_EQ(count("visites_tractaments where trvregistre = :key", {{"key", remarked}}), 1);
    // The kept line counts along with the new ones: 200 + 2 × 99 + 50 + 40 + 300 = 788.
    EXPECT_EQ(value("select total from visites where visregistre = 1").toString(), "788");
    // Tooth 13 lies between the ends of the bridge and gets picture 23, which is base 20 plus 3.
    EXPECT_EQ(count("pecapacient where pacregistre = 1 and peppeca = 13 and peptractamentbmp = 23"), 1);
}

TEST_F(Selection, LinesTiedToABudgetAVoucherOrAReferralAreNeitherListedNorReplaced)
{
    run(R"(insert into pressupostos (preregistre, pacregistre, prfregistre, modregistre, predata)
        values (1, 1, 1, 1, current_date);
        insert into pressupostos_tractaments (ptrregistre, preregistre, traregistre, unitats, peca1, import_unitari)
        values (1, 1, 104, 2, 46, 200);)");
    // Each of these lines has a single tie, so a failure points at the one kind of tie that was
    // overlooked.
    visitLine(104, 46, "ptrregistre", "1");
    visitLine(104, 47, "bonregistre", "5");
    visitLine(104, 45, "num_volante", "'V-1'");
    const int replaced = visitLine(101, 26);
    const std::vector<ChosenLine> loaded = replaceableLines(db, SelectionOwner::Visit, 1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].source, replaced);
    writeChosenLines(db, SelectionOwner::Visit, 1, loaded);
    // The tied lines keep 2 units at 99. The free filling is written anew even though the loaded
    // list was not changed, and so comes back as 1 unit at the tariff's 40.
    EXPECT_EQ(visitLines(), (QStringList{"CZR|45|0|2|99|", "CZR|46|0|2|99|", "CZR|47|0|2|99|", "OBC|26|0|1|40|"}));
    // The budget line still bills the units of the visit line that points at it.
    EXPECT_EQ(value("select num_visites from pressupostos_tractaments where ptrregistre = 1").toInt(), 2);
    EXPECT_EQ(value("select iniciat from pressupostos_tractaments where ptrregistre = 1").toString(), "X");
}

TEST_F(Selection, CancellingWritesNothing)
{
    visitLine(101, 26);
    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        // The filling on 26 was loaded into the grid, so there is a row to delete. The deletion
        // stays within the dialog until the list is accepted.
        find<TDadesGrid>(dialog, "GTractaments").dataSet()->first();
        click(dialog, "nvEsborrar");
        click(dialog, "JvXPButton1");
    });
    expectQuestion("borrar el registro", Answer::Yes);
    const QStringList before = visitLines();
    EXPECT_FALSE(TFSeleccionTratMultiple().Mostrar(1, 1, SelectionOwner::Visit, 1));
    EXPECT_EQ(visitLines(), before);
}

TEST_F(Selection, EveryOwnersWriteIsAllOrNothing)
{
    // The budget and the situation each start with a line of their own, as the visit does below,
    // so every write has something to remove as well as something to insert.
    run(R"(insert into pressupostos (preregistre, pacregistre, prfregistre, modregistre, predata)
        values (1, 1, 1, 1, current_date);
        insert into pressupostos_tractaments (ptrregistre, preregistre, traregistre, peca1, import_unitari)
        values (1, 1, 104, 21, 180);
        insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca) values (1, 1, 104, 11);)");
    visitLine(101, 26);
    const std::vector<ChosenLine> lines{chosen(101, 16, 0, "10100"), chosen(103, 14, 24), chosen(102, 0)};
    for (const SelectionOwner owner : {SelectionOwner::Visit, SelectionOwner::Budget, SelectionOwner::Situation})
        expectAllOrNothing(db, [&] { writeChosenLines(db, owner, 1, lines, BaseView::EmptyAdult); });
    // Three rows for each owner show that the earlier line was replaced; had the list been added
    // to it, there would be four.
    EXPECT_EQ(count("visites_tractaments where visregistre = 1"), 3);
    EXPECT_EQ(count("pressupostos_tractaments where preregistre = 1"), 3);
    EXPECT_EQ(count("situacio_bucal where pacregistre = 1"), 3);
}

TEST_F(Selection, ABudgetKeepsItsStartedLinesAndTheLoadedLinesPricesAndStoresItsView)
{
    // The budget has a general discount of 10. Its first line differs from the tariff in units,
    // price, discount and remark, so that any value lost between loading and writing shows.
    run(R"(insert into pressupostos (preregistre, pacregistre, prfregistre, modregistre, predata, predto_porcen)
        values (1, 1, 1, 1, current_date, 10);
        insert into pressupostos_tractaments (ptrregistre, preregistre, traregistre, peca1, unitats, import_unitari,
                                              predto, observaciones)
        values (1001, 1, 104, 21, 3, 180, 5, 'CON PROVISIONAL');
        insert into pressupostos_tractaments (ptrregistre, preregistre, traregistre, tracodi, peca1, import_unitari)
        values (1002, 1, 104, 'CZR', 22, 180);)");
    visitLine(104, 22, "ptrregistre", "1002");
    std::vector<ChosenLine> lines = replaceableLines(db, SelectionOwner::Budget, 1);
    ASSERT_EQ(lines.size(), 1u);
    lines.push_back(chosen(101, 16, 0, "00100"));
    writeChosenLines(db, SelectionOwner::Budget, 1, lines, BaseView::EmptyChild);
    // The new filling takes the tariff's 40 and the budget's discount of 10. The loaded crown
    // keeps its 3 units at 180, its own discount of 5 and its remark. The started line stays as it
    // was, with X in iniciat.
    EXPECT_EQ(texts("select tracodi, peca1, unitats, import_unitari, predto, coalesce(observaciones, ''), "
                    "coalesce(iniciat, '') from pressupostos_tractaments where preregistre = 1 order by peca1"),
              (QStringList{"OBC|16|1|40|10||0", "CZR|21|3|180|5|CON PROVISIONAL|0", "CZR|22|1|180|0||X"}));
    // The child's view is stored as 3, the same value that choosing rbInfant in the dialog leaves
    // behind.
    EXPECT_EQ(value("select odontograma from pressupostos where preregistre = 1").toInt(), 3);
    EXPECT_EQ(value("select num_visites from pressupostos_tractaments where ptrregistre = 1002").toInt(), 2);
}

TEST_F(Selection, OnAChildsInitialSituationAClickPlacesTheMilkToothAndTheRecordsKeepTheirUnitsAndRemarks)
{
    // The state has to be recorded before the dialog opens, because it is what turns a click on
    // place 15 into milk tooth 55.
    setToothState(db, 1, 15, InitialSituation, 25);
    run("insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca, unitats, sitobservacions) "
        "values (1, 1, 104, 11, 2, 'FRACTURADA');");
    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        chooseTreatment(dialog, 2, "CORONA");
        clickTooth(dialog, 15);
        click(dialog, "SBSortir");
    });
    EXPECT_TRUE(TFSeleccionTratMultiple().Mostrar(1, 1, SelectionOwner::Situation, 1));
    // The loaded record on 11 keeps its 2 units, whereas a visit line that is replaced goes back
    // to one. The new crown gets 1 unit and no remark.
    EXPECT_EQ(texts("select sitpeca, unitats, coalesce(sitobservacions, ''), texte from situacio_bucal "
                    "where pacregistre = 1 order by sitpeca"),
              (QStringList{"11|2|FRACTURADA|CORONA de la pieza 11", "55|1||CORONA de la pieza 55"}));
}

TEST_F(Selection, RefusedClicksTellWhyAndChangeNothing)
{
    // The state is dated yesterday, so it already holds on the day of the visit.
    setToothState(db, 1, 36, QDate::currentDate().addDays(-1), 26);
    onDialog("FSeleccionTratMultiple", [this](QDialog& dialog) {
        chooseTreatment(dialog, 2, "CORONA");
        // A message is announced before the click that causes it, since it appears while that
        // click is still being handled.
        expectMessage("Pieza inexistente");
        clickTooth(dialog, 36);
        chooseTreatment(dialog, 2, "PUENTE");
        // This tooth stays the pending start of the bridge through both refusals: 13 again is the
        // same tooth, and 43 is in the other jaw.
        clickTooth(dialog, 13);
        expectMessage("misma pieza");
        clickTooth(dialog, 13);
        expectMessage("superiores con piezas inferiores");
        clickTooth(dialog, 43);
        // The bridge is still listed with its first tooth alone, and the refused crown on 36 left
        // no row.
        EXPECT_EQ(columnTexts(dialog, "GTractaments", "PECA1"), QStringList{"13"});
        click(dialog, "JvXPButton1");
    });
    EXPECT_FALSE(TFSeleccionTratMultiple().Mostrar(1, 1, SelectionOwner::Visit, 1));
}

/// Two workstations accept a list for one visit at once: one list stays, whole.
TEST_F(Selection, TwoAcceptancesAtOnceLeaveOneWholeList)
{
    // The second thread needs a connection of its own, so that the two writes run as separate
    // transactions.
    db::Connection other(login);
    // The lists share no tooth and differ in length, so any mixture is recognised: 11 to 15
    // together with 21 equals neither.
    std::vector<ChosenLine> first, second;
    for (int tooth : {11, 12, 13, 14, 15})
        first.push_back(chosen(104, tooth));
    for (int tooth : {21, 22, 23})
        second.push_back(chosen(104, tooth));
    // From the second round on, both writers also find the previous winner's lines to replace.
    // Which of them finishes last is left open, so either list is accepted.
    for (int round = 0; round < 5; ++round) {
        std::thread racing([&] { writeChosenLines(other, SelectionOwner::Visit, 1, second); });
        writeChosenLines(db, SelectionOwner::Visit, 1, first);
        // Both writes must have ended before the teeth are read.
        racing.join();
        const QStringList teeth = texts("select peca1 from visites_tractaments where visregistre = 1 order by peca1");
        EXPECT_TRUE(teeth == (QStringList{"11", "12", "13", "14", "15"}) || teeth == (QStringList{"21", "22", "23"}))
            << teeth.join(",").toStdString();
    }
}

TEST_F(Selection, OnAnEmptyChildsMouthABudgetTakesMilkTeethAndKeepsItsView)
{
    run("insert into pressupostos (preregistre, pacregistre, prfregistre, modregistre, predata) "
        "values (1, 1, 1, 1, current_date);");
    onDialog("FSeleccionTratMultiple", [](QDialog& dialog) {
        // The view is chosen while the list is still empty, as a placed milk tooth disables
        // rbActual.
        click(dialog, "rbInfant");
        EXPECT_FALSE(isEnabled(dialog, "cbOcultar"));
        EXPECT_EQ(find<Odontogram>(dialog, "ICapa1").pictures(), emptyMouth(true));
        chooseTreatment(dialog, 2, "CORONA");
        clickTooth(dialog, 15);
        clickTooth(dialog, 16);  // a child has no molar there: nothing, and nothing said
        EXPECT_EQ(columnTexts(dialog, "GTractaments", "PECA1"), QStringList{"55"});
        // With 55 in the list, the patient's actual mouth can no longer be chosen, while the
        // child's view stays available.
        EXPECT_FALSE(isEnabled(dialog, "rbActual"));
        EXPECT_TRUE(isEnabled(dialog, "rbInfant"));
        click(dialog, "SBSortir");
    });
    EXPECT_TRUE(TFSeleccionTratMultiple().Mostrar(1, 1, SelectionOwner::Budget, 1));
    // The milk tooth is priced like any other: 1 unit at the crown's tariff of 200.
    EXPECT_EQ(texts("select peca1, unitats, import_unitari from pressupostos_tractaments"), QStringList{"55|1|200"});
    EXPECT_EQ(value("select odontograma from pressupostos where preregistre = 1").toInt(), 3);
}
