#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothArt.h"
#include "chart/odontogram/ToothPictures.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/odontogram/UFrameSituacio.h"
#include "chart/odontogram/UPiezas.h"
#include "chart/teeth/Teeth.h"
#include "support/Clinic.h"

using namespace chart;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A patient with a visit on 10/03/2026, and the catalogue's treatments drawn as their names say.
class Odontograms : public Clinic {
protected:
    Odontograms()
    {
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pacnom) values (1, 1, 'ANA');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-10');
            insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, traobturacio, peptractamentbmp)
            values (101, 'OBC', 'OBTURACIÓN', 1, '1', '1', 10);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, trapont, peptractamentbmp)
            values (102, 'PZR', 'PUENTE', 1, '1', '1', 20);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
            values (103, 'EXS', 'EXTRACCIÓN', 1, '1', 1);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, traprotesis, peptractamentbmp)
            values (104, 'PPA', 'PRÓTESIS', 1, '1', '1', 9);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
            values (105, 'EN1', 'ENDODONCIA', 1, '1', 3);
            insert into tractaments (traregistre, tracodi, tranom, modregistre, peptractamentbmp)
            values (106, 'HIG', 'HIGIENE', 1, 0);)");
    }

    int line(int treatment, int from, int to = 0, const QString& surfaces = "00000", int visit = 1)
    {
        return db
            .call("insert into visites_tractaments (visregistre, pacregistre, prfregistre, traregistre, peca1, peca2, "
                  "trvobt2, trvobt4, trvobt5, trvobt6, trvobt8) values (:visit, 1, 1, :treatment, :from, :to, "
                  ":s2, :s4, :s5, :s6, :s8) returning trvregistre",
                  {{"visit", visit},
                   {"treatment", treatment},
                   {"from", from},
                   {"to", to},
                   {"s2", surfaces.mid(0, 1)},
                   {"s4", surfaces.mid(1, 1)},
                   {"s5", surfaces.mid(2, 1)},
                   {"s6", surfaces.mid(3, 1)},
                   {"s8", surfaces.mid(4, 1)}})[0]
            .toInt();
    }

    /// The patient's entries as tooth:picture, in drawing order.
    QStringList drawn(QDate day = {2026, 3, 10})
    {
        QStringList entries;
        for (const LaidPicture& laid : situationAt(db, 1, day))
            entries << QString("%1:%2").arg(laid.tooth).arg(laid.picture);
        return entries;
    }
};

}  // namespace

TEST_F(Odontograms, VisitTreatmentsAreDrawnAsTheirKindExpands)
{
    line(101, 16, 0, "10100");
    line(102, 24, 14);
    line(103, 48);
    line(104, 44, 34);
    line(106, 0);
    line(101, 26);  // a filling that marks no surface shows nothing
    EXPECT_THAT(drawn(), ElementsAre("16:12", "16:15", "14:22", "13:23", "12:23", "11:23", "21:23", "22:23", "23:23",
                                     "24:21", "44:9", "43:9", "42:9", "41:9", "31:9", "32:9", "33:9", "34:9", "48:1"));
    EXPECT_EQ(texts("select distinct pepdata from pecapacient"), QStringList{"10/03/2026"});
}

TEST_F(Odontograms, EntriesFollowTheirLineAndVanishWithIt)
{
    const int filling = line(101, 36, 0, "00001");
    const int canal = line(105, 46);
    run(QString("update visites_tractaments set trvobt2 = '1', peca1 = 37 where trvregistre = %1;").arg(filling));
    EXPECT_THAT(drawn(), ElementsAre("46:3", "37:12", "37:18"));

    run("update visites set visdata = '2026-03-12' where visregistre = 1;");
    EXPECT_THAT(drawn(), IsEmpty());
    EXPECT_EQ(drawn({2026, 3, 12}).size(), 3);

    run(QString("delete from visites_tractaments where trvregistre = %1;").arg(canal));
    EXPECT_THAT(drawn({2026, 3, 12}), ElementsAre("37:12", "37:18"));
    run("delete from visites where visregistre = 1;");
    EXPECT_EQ(count("pecapacient"), 0);
}

TEST_F(Odontograms, TheInitialSituationIsDrawnBeforeEverything)
{
    line(103, 46);
    run(R"(insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca, sitobt5)
           values (1, 1, 101, 55, '1');
           insert into situacio_bucal (sitregistre, pacregistre, traregistre, sitpeca, sitpeca2)
           values (2, 1, 102, 23, 21);)");
    EXPECT_THAT(drawn(InitialSituation), ElementsAre("55:15", "21:22", "22:23", "23:21"));
    EXPECT_THAT(drawn().last(), "46:1");
    run("update situacio_bucal set sitpeca = 54 where sitregistre = 1; delete from situacio_bucal where sitregistre = 2;");
    EXPECT_THAT(drawn(InitialSituation), ElementsAre("54:15"));
}

TEST_F(Odontograms, TheDentitionDecidesWhichToothIsRecorded)
{
    struct Case {
        QString states;  // tooth:picture:date
        int tooth;
        int picture;
        int recorded;
    };
    const Case cases[] = {
        {"", 15, 5, 15},
        {"15:25:2020-01-01", 15, 5, 55},
        {"15:25:2020-01-01", 55, 5, 55},
        {"15:26:2020-01-01", 15, 5, 1},
        {"15:26:2020-01-01", 15, 4, 15},
        {"15:26:2020-01-01", 15, 2, 15},
        {"15:26:2020-01-01", 15, 9, 15},
        {"15:26:2020-01-01 15:27:2021-05-05", 15, 5, 15},
        {"15:27:2021-05-05 15:26:2020-01-01", 15, 5, 15},  // the newest by date, whatever the key
        {"15:25:1901-01-01 15:27:2026-03-10", 15, 5, 15},
    };
    for (const Case& c : cases) {
        run("delete from pecapacient;");
        for (const QString& state : c.states.split(' ', Qt::SkipEmptyParts)) {
            const QStringList part = state.split(':');
            setToothState(db, 1, part[0].toInt(), QDate::fromString(part[2], Qt::ISODate), part[1].toInt());
        }
        EXPECT_EQ(ControlPieza(db, 1, c.tooth, c.picture), c.recorded) << c.states << " " << c.tooth;
    }
}

TEST_F(Odontograms, TheStatesDialogWritesThePermanentTooth)
{
    const QDate visit{2026, 3, 10};
    setToothState(db, 1, 15, {2025, 1, 1}, pictures::Deciduous);
    onDialog("FPiezas", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "lPieza"), "PIEZA 55");
        click(dialog, "sbDefinitiva");
    });
    EXPECT_TRUE(TFPiezas().Mostrar(55, 1, visit));
    EXPECT_EQ(dentitionState(db, 1, 15), pictures::Definitive);

    onDialog("FPiezas", [](QDialog& dialog) {
        click(dialog, "sbProvisional");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "sbCancelar");
    });
    EXPECT_FALSE(TFPiezas().Mostrar(16, 1, visit));

    onDialog("FPiezas", [](QDialog& dialog) { click(dialog, "sbAnterior"); });
    EXPECT_TRUE(TFPiezas().Mostrar(15, 1, visit));
    EXPECT_THAT(texts("select peppeca, pepdata, peptractamentbmp from pecapacient"), ElementsAre("15|01/01/2025|25"));
}

TEST_F(Odontograms, AChildsMouthReplacesTheStatesOfItsDate)
{
    setToothState(db, 1, 11, InitialSituation, pictures::Absent);
    setToothState(db, 1, 11, {2026, 3, 10}, pictures::Absent);
    onDialog("FPiezas", [](QDialog& dialog) { click(dialog, "sbInfantil"); });
    EXPECT_TRUE(TFPiezas().Mostrar(11, 1, InitialSituation));
    EXPECT_THAT(texts("select peptractamentbmp, count(*), min(peppeca), max(peppeca) from pecapacient "
                      "where pepdata = '1901-01-01' group by 1"),
                ElementsAre("25|20|11|45", "26|12|16|48"));
    EXPECT_EQ(count("pecapacient where pepdata = '2026-03-10'"), 1);

    onDialog("FPiezas", [](QDialog& dialog) { click(dialog, "sbTodoAnterior"); });
    EXPECT_TRUE(TFPiezas().Mostrar(11, 1, InitialSituation));
    EXPECT_EQ(count("pecapacient"), 1);

    onDialog("FPiezas", [](QDialog& dialog) { click(dialog, "sbAdulto"); });
    EXPECT_TRUE(TFPiezas().Mostrar(11, 1, InitialSituation));
    EXPECT_EQ(count("pecapacient where peptractamentbmp = 27"), 32);
}

TEST_F(Odontograms, PlannedTreatmentsAreThoseOfLiveBudgetsNotBegun)
{
    run(R"(insert into pressupostos (preregistre, pacregistre, preestat) values (1, 1, 0);
           insert into pressupostos (preregistre, pacregistre, preestat) values (2, 1, 3);
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1, obturacions)
           values (1, 1, 1, 101, 16, '00000');
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1, obturacions)
           values (2, 1, 1, 101, 26, ' 10001 ');
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1)
           values (3, 1, 1, 103, 0);
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1)
           values (4, 1, 1, 103, 38);
           update pressupostos_tractaments set data_inici = current_date where ptrregistre = 4;
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1)
           values (5, 2, 1, 103, 28);
           insert into pressupostos_tractaments (ptrregistre, preregistre, pacregistre, traregistre, peca1)
           values (6, 1, 1, 105, 46);)");
    EXPECT_THAT(plannedTreatments(db, 1), ElementsAre(LaidPicture{3, 46, true}, LaidPicture{12, 26, true},
                                                      LaidPicture{18, 26, true}, LaidPicture{12, 16, true}));
}

TEST_F(Odontograms, APictureWithoutAPlaceOnTheDrawingIsSkipped)
{
    run("update bmptractaments set bmpleft = 0 where peptractamentbmp = 1 and bmppeca = 48;"
        "update bmptractaments set bmpleft = null, bmptop = 200 where peptractamentbmp = 3 and bmppeca = 46;");
    const auto pictures = ToothPictures::of(DMArxius.FIBDades());
    EXPECT_FALSE(pictures->find(1, 48));
    EXPECT_FALSE(pictures->find(3, 46));
    EXPECT_FALSE(pictures->find(30, 0));
    ASSERT_TRUE(pictures->find(1, 47));
    EXPECT_EQ(pictures->find(1, 47)->box, odontogramCell(47));
    EXPECT_EQ(pictures->pixmap(1, 47, 2, 1.5).size(), odontogramCell(47).size() * 3);
}

TEST_F(Odontograms, APressNamesTheToothUnderIt)
{
    Odontogram chart("IOdontograma", DMArxius.FIBDades());
    chart.resize(OdontogramSize * 2);
    showWindow(chart);
    std::vector<int> pressed;
    QObject::connect(&chart, &Odontogram::toothPressed, [&](int tooth) { pressed.push_back(tooth); });
    std::vector<int> doubled;
    QObject::connect(&chart, &Odontogram::toothDoubleClicked, [&](int tooth) { doubled.push_back(tooth); });
    for (const QPoint point : {QPoint(29, 50), QPoint(30, 50), QPoint(101, 132), QPoint(101, 133), QPoint(393, 267)})
        clickAt(chart, chart.positionOf(point));
    doubleClickAt(chart, chart.positionOf({30, 50}));
    EXPECT_THAT(pressed, ElementsAre(18, 45, 38));
    EXPECT_THAT(doubled, ElementsAre(38));
    EXPECT_EQ(chart.lastTooth(), 38);
}

TEST_F(Odontograms, TheInitialSituationIsRecordedOnTheDrawing)
{
    setMouth(db, 1, InitialSituation, Mouth::Child);
    TfrSituacioBucal page;
    page.Obrir(1, 1);
    page.resize(1240, 660);
    showWindow(page);
    auto& chart = find<Odontogram>(page, "ISituacio");
    auto press = [&](int tooth) { clickAt(chart, chart.positionOf(odontogramCell(tooth).center())); };
    auto record = [&](const QString& code, std::initializer_list<int> teeth) {
        click(page, "SBNew2");
        type(page, "eTractament2", code);
        ::press(Qt::Key_Tab);
        for (const int tooth : teeth)
            press(tooth);
    };

    record("PZR", {23, 21});
    type(page, "eUnitats2", "2");
    click(page, "SBOk2");
    record("OBC", {15});
    click(page, "sb5");
    click(page, "SBOk2");
    EXPECT_THAT(texts("select sitpeca, sitpeca2, unitats, texte, sitobt5 from situacio_bucal order by sitregistre"),
                ElementsAre("61|63|2|PUENTE de pieza 61 a pieza 63. Unidades: 2|0",
                            "55|0|1|OBTURACIÓN de pieza 55. Unidades: 1|1"));
    EXPECT_THAT(chart.pictures().size(), 32 + 4);

    record("PZR", {14, 14});
    expectMessage("misma pieza");
    click(page, "SBOk2");
    click(page, "SBCancel2");
    record("EXS", {16});
    expectMessage("Pieza inexistente");
    click(page, "SBOk2");
    click(page, "SBCancel2");
    EXPECT_EQ(count("situacio_bucal"), 2);

    expectQuestion("eliminar", Answer::Yes);
    click(page, "SBDel2");
    EXPECT_THAT(texts("select peppeca, peptractamentbmp from pecapacient where sitregistre <> 0 order by peppeca"),
                ElementsAre("61|22", "62|23", "63|21"));
    EXPECT_EQ(chart.pictures().size(), 32 + 3);

    type(page, "mObservacionsSituacio", "Acude con prótesis de otra clínica.");
    focus(page, "GSituacio");
    EXPECT_EQ(value("select observacions from situacio_bucal_observacions where pacregistre = 1").toString(),
              "Acude con prótesis de otra clínica.");
}

TEST(TeethAt, SeamsBelongToNoTooth)
{
    const std::pair<QPoint, int> odontogram[] = {
        {{29, 1}, 18},    {{30, 60}, 0},    {{31, 60}, 17},   {{196, 131}, 11}, {{197, 100}, 0},
        {{198, 100}, 21}, {{101, 132}, 0},  {{101, 133}, 45}, {{100, 200}, 0},  {{0, 50}, 0},
        {{394, 50}, 0},   {{393, 200}, 38}, {{50, 0}, 0},
    };
    for (const auto& [point, tooth] : odontogram)
        EXPECT_EQ(odontogramToothAt(point), tooth) << point.x() << "," << point.y();
    const std::pair<QPoint, int> perio[] = {
        {{59, 10}, 17}, {{59, 300}, 48}, {{59, 192}, 0}, {{0, 10}, 0}, {{58, 0}, 0}, {{430, 191}, 28}, {{226, 193}, 31},
    };
    for (const auto& [point, tooth] : perio)
        EXPECT_EQ(perioToothAt(point), tooth) << point.x() << "," << point.y();
}

using OdontogramScreenshots = Odontograms;

TEST_F(OdontogramScreenshots, AnAdultAndAChild)
{
    line(101, 16, 0, "01100");
    line(101, 25, 0, "00101");
    line(102, 24, 26);
    line(103, 48);
    line(105, 46);
    run(R"(insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
           values (107, 'IMP', 'IMPLANTE', 1, '1', 2);
           insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
           values (108, 'CSI', 'CORONA SOBRE IMPLANTE', 1, '1', 4);
           insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
           values (109, 'CZR', 'CORONA', 1, '1', 5);
           insert into tractaments (traregistre, tracodi, tranom, modregistre, trapeces, peptractamentbmp)
           values (110, 'CAR', 'CARIES', 1, '1', 30);)");
    line(107, 36);
    line(108, 36);
    line(109, 46);
    line(110, 37);
    setToothState(db, 1, 38, InitialSituation, pictures::Absent);

    Odontogram adult("IOdontograma", DMArxius.FIBDades());
    adult.setPictures(situationAt(db, 1, {2026, 3, 10}));
    adult.resize(OdontogramSize * 2.4);
    showWindow(adult);
    screenshot(adult, "odontogram-adult");

    run("insert into s_pacients (pacregistre, pachistorian, pacnom) values (2, 2, 'PAU');");
    setMouth(db, 2, InitialSituation, Mouth::Child);
    setToothState(db, 2, 16, {2026, 1, 1}, pictures::Definitive);
    setToothState(db, 2, 46, {2026, 1, 1}, pictures::Definitive);
    run(R"(insert into situacio_bucal (sitregistre, pacregistre, traregistre, tracodi, sitpeca, sitobt5, sitobt6, texte)
           values (1, 2, 101, 'OBC', 55, '1', '1', 'OBTURACIÓN de pieza 55. Unidades: 1');
           insert into situacio_bucal (sitregistre, pacregistre, traregistre, tracodi, sitpeca, texte)
           values (2, 2, 105, 'EN1', 84, 'ENDODONCIA de pieza 84. Unidades: 1');
           insert into situacio_bucal (sitregistre, pacregistre, traregistre, tracodi, sitpeca, texte)
           values (3, 2, 103, 'EXS', 61, 'EXTRACCIÓN de pieza 61. Unidades: 1');
           insert into situacio_bucal_observacions (pacregistre, observacions)
           values (2, 'Viene de otra clínica con la pulpotomía del 84 hecha.');)");
    Odontogram child("IOdontograma", DMArxius.FIBDades());
    child.setPictures(situationAt(db, 2, {2026, 3, 10}));
    child.addPictures({{pictures::Sealant, 36, true}, {pictures::filling(5), 65, true}});
    child.resize(OdontogramSize * 2.4);
    showWindow(child);
    screenshot(child, "odontogram-child");

    TfrSituacioBucal page;
    page.Obrir(2, 1);
    page.resize(1240, 660);
    showWindow(page);
    screenshot(page, "chart-initial-situation");
}
