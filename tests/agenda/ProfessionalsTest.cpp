/*
 * Works the professionals window through its widgets, found by name, and checks the outcome in the
 * database and on the screen. One fixture starts from an empty clinic and the derived one from
 * sample data; both share helpers that open the window, add a period and drive the editor of a
 * weekday. A dialog's handler and the expected messages are set up before the click that triggers
 * them, because the dialog runs inside that click. Rows read back from the database are compared
 * as text, with the columns joined by a bar.
 */
#include "agenda/book/Timetable.h"
#include "agenda/professionals/PeriodsPage.h"
#include "agenda/professionals/UProfessionals.h"
#include "controls/labelled/Labelled.h"
#include "core/windows/ModuleWindows.h"
#include "patients/Lookups.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>

namespace {

/// A Monday on which the sample's usual timetable is in force.
const QDate monday = QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek());

// The helpers check little themselves; each test adds its own expectations. What they do assume is
// the order of the steps, such as opening the page of timetables before looking for its bar.
class ProfessionalsWindow : public Clinic {
protected:
    explicit ProfessionalsWindow(Contents contents = Contents::EmptyClinic) : Clinic(contents) {}

    TFProfessionals& open()
    {
        auto& window = *ObrirFormulari<TFProfessionals>();
        showWindow(window);
        return window;
    }

    /// Fills the day editor that is about to open: "09:00 14:00 16:00 20:00", a dash for a half not worked.
    static void fillDay(QDialog& day, const QString& times, const QString& interval)
    {
        // Needs exactly four parts: two for the morning and two for the afternoon. The first and
        // the third decide whether their half is worked, so "- - 16:00 15:30" unticks the morning
        // and types 1600 and 1530 in E3 and E4.
        const QStringList t = times.split(' ');
        // The boxes come before the hours because a half that is not ticked hides its fields; E3
        // disappears with DBC3, as a test below checks.
        find<QCheckBox>(day, "DBC1").setChecked(true);
        find<QCheckBox>(day, "DBC2").setChecked(t[0] != "-");
        find<QCheckBox>(day, "DBC3").setChecked(t[2] != "-");
        for (int i = 0; i < 4; ++i)
            if (t[i] != "-")
                type(day, QString("E%1").arg(i + 1), QString(t[i]).remove(':'));
        // An empty text or a negative number is passed on as it is, which the refusals rely on.
        type(day, "EInterval", interval);
    }

    // Leaves the window on the page of timetables, with the new period saved.
    void addPeriod(const QWidget& window, const QString& name, QDate first, QDate last)
    {
        click(window, "tsHoraris");
        // The bars of periods and of absences have buttons with the same names, so the search must
        // start from the right bar.
        const QWidget& bar = find(window, "NavPeriodes");
        click(bar, "nvInsertar");
        // While a period is being inserted the rest of the window is locked. Negating the whole
        // "or" requires all three to be disabled.
        EXPECT_FALSE(isEnabled(window, "pIdentitat") || isEnabled(window, "DBGProfessionals") ||
                     isEnabled(window, "neInsertar"));
        type(window, "ePERNOM", name);
        type(window, "ePERINICI", first.toString("dd/MM/yyyy"));
        type(window, "ePERFINAL", last.toString("dd/MM/yyyy"));
        click(bar, "nvGravar");
    }

    /// Opens the weekday's editor from the week grid (0 Monday) and lets `drive` work it.
    void editWeekday(const QWidget& window, int row, std::function<void(QDialog&)> drive)
    {
        // The handler has to be in place before the double click that opens the dialog. `drive`
        // should end by closing it, with SBOk or SBCancel.
        onDialog("FHoraris", std::move(drive));
        doubleClickCell(window, "DBGHoraris", row, "ESTDIATEXT");
    }
};

// Here the window opens on an existing professional, the first by full name, and the tests work on
// that one.
class SampleProfessionals : public ProfessionalsWindow {
protected:
    SampleProfessionals() : ProfessionalsWindow(Contents::SmallSample) {}
};

}  // namespace

TEST_F(ProfessionalsWindow, ANewClinicGetsAProfessionalWithATimetableThatTheAgendaBooks)
{
    TFProfessionals& window = open();
    click(window, "neInsertar");
    // The page of timetables stays hidden until the professional has been saved once.
    EXPECT_FALSE(isShown(window, "tsHoraris"));
    type(window, "ePRFNOM", "ana");
    type(window, "ePRFCOGNOMS", "ruiz pons");
    // The refused save leaves the record in edition with what was typed, so only the code is
    // missing for the second attempt.
    expectMessage("Es imprescindible asignar un código");
    click(window, "neGravar");
    type(window, "ePRFCODI", "ar");
    expectQuestion("Establecer relaciones de confianza", Answer::Yes);
    expectMessage("Las relaciones de confianza se han creado correctamente");
    click(window, "neGravar");

    const int ana = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    // The full name is put together from both fields and in capitals: "ruiz pons" and "ana" give
    // "RUIZ PONS, ANA". The flags and the colour are defaults, since nothing in this test set
    // them.
    EXPECT_EQ(
        texts("select prfnomcomplert, activo, usa_box, aviso_sms, prfcolor from s_professionals where prfregistre = :p",
              {{"p", ana}}),
        QStringList{"RUIZ PONS, ANA|1|1|0|16777215"});
    // The first save also creates the main speciality and the main company, one of each.
    EXPECT_EQ(count("s_professionals_esp where principal = 1 and prfregistre = :p", {{"p", ana}}), 1);
    EXPECT_EQ(count("s_empreses_prf where principal = 1 and prfregistre = :p", {{"p", ana}}), 1);
    // Answering Yes gives one relation for each active user; users with a negative number are left
    // out.
    EXPECT_EQ(count("s_usuaris_rc where prfregistre = :p", {{"p", ana}}),
              count("s_usuaris where usrregistre >= 0 and usractiu = '1'"));

    // `monday` lies one to seven days ahead, so a period that starts seven days before it has
    // begun by today and covers it.
    addPeriod(window, "todo el año", monday.addDays(-7), monday.addYears(1));
    EXPECT_TRUE(isEnabled(window, "pIdentitat"));
    // The new period brings its rows with it, Monday to Saturday; no row has to be added by hand.
    EXPECT_EQ(columnTexts(window, "DBGHoraris", "ESTDIATEXT").size(), 6);
    editWeekday(window, 0, [](QDialog& day) {
        fillDay(day, "09:00 15:00 15:00 20:00", "30");
        click(day, "SBOk");
    });
    EXPECT_EQ(columnTexts(window, "DBGHoraris", "ESTHORA4TEXT").first(), "20:00");
    // Hours are kept in minutes from midnight: 09:00 is 540 and 20:00 is 1200. The slots follow
    // from the interval of 30: 360 minutes of morning give 12 and 300 of afternoon give 10. The
    // grid's row 0, Monday, is estdia 2.
    EXPECT_EQ(
        texts("select estnum1, estnum2, esthora1, esthora4 from s_estructura e join periodes p on p.perregistre = "
              "e.perregistre where p.prfregistre = :p and estdia = 2",
              {{"p", ana}}),
        QStringList{"12|10|540|1200"});

    // What the agenda reads: half-hour slots on Mondays, from nine.
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 1, :p)", {{"d", monday}, {"p", ana}}).toInt(), 30);
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 2, :p)", {{"d", monday}, {"p", ana}}).toInt(), 30);

    // An expired period, however it sorts, gives nothing to the day.
    run(QString(
            "insert into periodes (perregistre, prfregistre, pernom, perinici, perfinal) values (-7, %1, 'ANTIGUO', "
            "'%2', '%3');"
            "update s_estructura set estactivat1 = '1', estactivat2 = '1', esthora1 = 600, esthora2 = 720, "
            "esthora1text = '10:00', esthora2text = '12:00', estinterval = 20, estnum1 = 6 where perregistre = -7;")
            .arg(ana)
            .arg(monday.addYears(-2).toString(Qt::ISODate), monday.addDays(-8).toString(Qt::ISODate)));
    // The old period ended the day before the new one starts, and offers 10:00 to 12:00 every 20
    // minutes. Were it taken into account, the list would not be the twelve half hours from 09:00.
    const QStringList hours = agenda::slotHours(db, ana, monday, agenda::Half::Morning);
    EXPECT_EQ(hours.size(), 12);
    EXPECT_EQ(hours.value(0) + ' ' + hours.value(1), "09:00 09:30");
}

// Fields are checked one at a time: with everything empty only the name is complained about, while
// the test above reaches the complaint about the code.
TEST_F(ProfessionalsWindow, ASaveIsRefusedForTheFirstFieldMissing)
{
    TFProfessionals& window = open();
    click(window, "neInsertar");
    expectMessage("Es imprescindible rellenar nombre y apellidos");
    click(window, "neGravar");
    type(window, "ePRFNOM", "ANA");
    type(window, "ePRFCOGNOMS", "RUIZ");
    type(window, "ePRFCODI", "AR");
    // Answering No does not stop the save; the professional is stored without any relation.
    expectQuestion("Establecer relaciones de confianza", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(count("s_usuaris_rc"), 0);

    click(window, "neEditar");
    // The code can be typed for a new professional but is fixed once it is stored.
    EXPECT_FALSE(find<controls::Labelled>(window, "ePRFCODI").isEditable());
    type(window, "ePRFNOM", "ANABEL");
    // The earlier No is not remembered: the question comes back at the next save.
    expectQuestion("Establecer relaciones de confianza", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(value("select prfnomcomplert from s_professionals where prfcodi = 'AR'").toString(), "RUIZ, ANABEL");
}

// Saving must touch only the edited columns, and a professional who stops being a collaborator
// must lose the assigned patients, but only after the user agrees.
TEST_F(SampleProfessionals, SavingWritesOnlyWhatWasEditedAndFreesAFormerCollaboratorsPatients)
{
    // The first by name.
    run("update s_professionals set colaborador = 1 where prfregistre = 8;"
        "insert into s_professionals_pac (pacregistre, prfregistre, data_ini, data_fi) "
        "select first 2 pacregistre, 8, current_date, current_date from s_pacients where pacregistre > 0;");
    // Opened after the update, so the window already reads professional 8 as a collaborator and
    // shows the page of patients.
    TFProfessionals& window = open();
    EXPECT_TRUE(isShown(window, "tsPacients"));
    click(window, "neEditar");
    // Another station's change, made while the window is in edition with the old telephone. A save
    // that wrote every column would put the old number back.
    db.execute("update s_professionals set prftelefon1 = '911222333' where prfregistre = 8");
    type(window, "eCOLEGIADO", "28-9999");
    click(window, "cCOLABORADOR");
    // No gives up the whole save and not just the release of the patients. The window stays in
    // edition, so the next click can save without pressing neEditar again.
    expectQuestion("Los pacientes asignados a este colaborador se liberarán", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(count("s_professionals_pac"), 2);

    expectQuestion("Los pacientes asignados a este colaborador se liberarán", Answer::Yes);
    click(window, "neGravar");
    // The telephone written from outside has survived next to the two columns edited here.
    EXPECT_EQ(texts("select prftelefon1, colegiado, colaborador from s_professionals where prfregistre = 8"),
              QStringList{"911222333|28-9999|0"});
    EXPECT_EQ(count("s_professionals_pac"), 0);
    EXPECT_FALSE(isShown(window, "tsPacients"));
}

TEST_F(SampleProfessionals, TheWeekdaysAreNamedInTheProgramsLanguage)
{
    // Set before the window opens, since the names of the days are read for it.
    setParameters("idioma = 0");
    TFProfessionals& window = open();
    click(window, "tsHoraris");
    EXPECT_EQ(columnTexts(window, "DBGHoraris", "ESTDIATEXT"),
              QStringList({"Dilluns", "Dimarts", "Dimecres", "Dijous", "Divendres", "Dissabte"}));
    // The label and the list of days to copy from must use the same language as the grid. Leaving
    // with SBCancel writes nothing.
    editWeekday(window, 2, [](QDialog& day) {
        EXPECT_EQ(textOf(day, "DBEditLabel1"), "Dimecres");
        choose(day, "CBCopiar", "Dilluns");
        click(day, "SBCancel");
    });
}

// The editor must refuse intervals and hours that give no proper slots, and when it accepts a day
// it must clear what belongs to a half that is not worked.
TEST_F(SampleProfessionals, TheDayEditorRefusesWhatTheAgendaCouldNotSlot)
{
    TFProfessionals& window = open();
    click(window, "tsHoraris");
    // Each row is wrong in one way: an interval that is negative or empty, a morning that runs to
    // 15:30, a lone afternoon that ends before it starts, and the same fault with a valid morning
    // beside it, which has a message of its own.
    const struct {
        const char* times;
        const char* interval;
        const char* refusal;
    } refused[] = {
        {"09:00 14:00 16:00 20:00", "-15", "Introduzca el intervalo"},
        {"09:00 14:00 16:00 20:00", "", "Introduzca el intervalo"},
        {"09:00 15:30 - -", "15", "Hora final mañana incorrecta"},
        {"- - 16:00 15:30", "15", "La hora inicial es posterior a la hora final"},
        {"09:00 14:00 17:00 16:00", "15", "La hora inicial de la tarde es posterior a la hora final de la tarde"},
    };
    // A picture of the whole table, in a fixed order, to show that neither the refusals nor the
    // final SBCancel change a row.
    const QString before = texts("select * from s_estructura order by estregistre").join(' ');
    editWeekday(window, 1, [&](QDialog& day) {
        // All the cases go through the same open dialog: a refusal must not close it, and fillDay
        // sets every box again so nothing is left from the previous case.
        for (const auto& one : refused) {
            fillDay(day, one.times, one.interval);
            expectMessage(one.refusal);
            click(day, "SBOk");
        }
        click(day, "SBCancel");
    });
    EXPECT_EQ(texts("select * from s_estructura order by estregistre").join(' '), before);

    // Tuesday takes Monday's hours, and then loses its afternoon; the slots are counted as they are stored.
    editWeekday(window, 1, [](QDialog& day) {
        // Copying only fills the fields of the dialog; the day is stored when SBOk is clicked,
        // after further edits.
        choose(day, "CBCopiar", "Lunes");
        click(day, "SBCopiar");
        // 15:30 is the start of Monday's afternoon in the sample, which shows that the copy has
        // arrived.
        EXPECT_EQ(textOf(day, "E3"), "15:30");
        find<QCheckBox>(day, "DBC3").setChecked(false);
        EXPECT_FALSE(isShown(day, "E3"));
        type(day, "E2", "0950");
        type(day, "E1", "0900");
        type(day, "EInterval", "20");
        click(day, "SBOk");
    });
    // TPeriodes stands on the period shown. Other tests read the number of the professional from
    // this same row.
    const int period = window.findChild<agenda::PeriodsPage*>()->TPeriodes["PERREGISTRE"].toInt();
    // From 09:00 to 09:50 there are 50 minutes, which hold two whole slots of 20; the remaining 10
    // are dropped. The afternoon is stored with no slots and with the blank mask as its hour.
    EXPECT_EQ(texts("select estactivat2, estactivat3, estnum1, estnum2, esthora3text, estinterval from s_estructura "
                    "where perregistre = :p and estdia = 3",
                    {{"p", period}}),
              QStringList{"1|0|2|0|__:__|20"});

    // A worked day with neither half is a day not worked.
    editWeekday(window, 2, [](QDialog& day) {
        find<QCheckBox>(day, "DBC2").setChecked(false);
        find<QCheckBox>(day, "DBC3").setChecked(false);
        click(day, "SBOk");
    });
    // Both halves, the hour, the interval and the count go to 0 while estactivat1 remains 1, so
    // that flag alone does not tell whether the day has hours.
    EXPECT_EQ(texts("select estactivat1, estactivat2, estactivat3, esthora1, estinterval, estnum1 from s_estructura "
                    "where perregistre = :p and estdia = 4",
                    {{"p", period}}),
              QStringList{"1|0|0|0|0|0"});
}

// The dates of a copied timetable may follow those of an existing period but not overlap them, not
// even by one day.
TEST_F(SampleProfessionals, ACopiedTimetableMayNotShareADayWithAnotherPeriod)
{
    TFProfessionals& window = open();
    // Repeats the order in which the window lists professionals, to find the one it opens on.
    const int professional = value("select first 1 prfregistre from s_professionals where prfregistre <> 0 "
                                   "order by prfnomcomplert")
                                 .toInt();
    const QDate end = value("select perfinal from periodes where prfregistre = :p", {{"p", professional}}).toDate();
    click(window, "tsHoraris");
    onDialog("FCopiarHorarios", [&](QDialog& copy) {
        // The button waits for the fields to be filled in.
        EXPECT_FALSE(isEnabled(copy, "sbCopiar"));
        type(copy, "eNom", "verano");
        // The last day of the existing period is used as the first of the copy, so the two share
        // exactly that day and the copy is refused.
        enter(copy, "eInici", end.toString("dd/MM/yyyy"));
        enter(copy, "eFinal", end.addMonths(2).toString("dd/MM/yyyy"));
        expectMessage("Las fechas definidas engloban algún período");
        click(copy, "sbCopiar");
        // One day later there is no overlap. Only this date changes, since the dialog stayed open
        // with the name and the end.
        enter(copy, "eInici", end.addDays(1).toString("dd/MM/yyyy"));
        expectQuestion("Quieres copiar el horario seleccionado?", Answer::Yes);
        click(copy, "sbCopiar");
    });
    click(find(window, "NavPeriodes"), "nvEspecial");
    EXPECT_EQ(columnTexts(window, "DBGPeriodes", "PERNOM").last(), "VERANO");
    // Monday stands for the week here: its first hour and its afternoon slots must be the same in
    // the copy and in the original.
    EXPECT_EQ(texts("select e.estdia, e.esthora1text, e.estnum2 from s_estructura e join periodes p on p.perregistre = "
                    "e.perregistre where p.prfregistre = :p and p.pernom = 'VERANO' and e.estdia = 2",
                    {{"p", professional}}),
              texts("select e.estdia, e.esthora1text, e.estnum2 from s_estructura e join periodes p on p.perregistre = "
                    "e.perregistre where p.prfregistre = :p and p.pernom <> 'VERANO' and e.estdia = 2",
                    {{"p", professional}}));
}

// An absence is checked for missing fields and for reversed dates, and once valid it is saved with
// a notice of the pending appointments in its days.
TEST_F(SampleProfessionals, AnAbsenceTellsHowManyPendingAppointmentsItCovers)
{
    TFProfessionals& window = open();
    const int professional = value("select first 1 prfregistre from s_professionals where prfregistre <> 0 "
                                   "order by prfnomcomplert")
                                 .toInt();
    // A Monday more than two weeks ahead; the absence runs from there to Friday.
    const QDate day = monday.addDays(14);
    // The sample may have appointments in these days; they are removed so that only the three
    // below can be counted.
    run(QString("delete from s_citacions where prfregistre = %1 and citdata between '%2' and '%3';")
            .arg(professional)
            .arg(day.toString(Qt::ISODate), day.addDays(4).toString(Qt::ISODate)));
    // All three are in the morning of the same day, so the one with state 1 is left out of the
    // count of 2 for its state and not for its hour.
    for (const auto& [hour, state] : {std::pair("09:00", "0"), {"10:00", "0"}, {"11:00", "1"}})
        db.execute("insert into s_citacions (citregistre, prfregistre, pacregistre, citdata, cithora, citacumulada, "
                   "citestat) values (gen_id(c_citacions, 1), :p, 1, :d, :h, '0', :e)",
                   {{"p", professional}, {"d", day.addDays(1)}, {"h", hour}, {"e", state}});
    click(window, "tsAbsencies");
    const QWidget& bar = find(window, "NavFestius");
    click(bar, "nvInsertar");
    expectMessage("Es necesario rellenar todos los campos");
    click(bar, "nvGravar");
    type(window, "eFESNOM", "congreso");
    type(window, "eFESDATAINICI", day.addDays(4).toString("dd/MM/yyyy"));
    type(window, "eFESDATAFINAL", day.toString("dd/MM/yyyy"));
    expectMessage("La fecha final es anterior a la fecha inicial");
    click(bar, "nvGravar");
    // The refused record is still being inserted, with its name, so correcting the dates is
    // enough.
    type(window, "eFESDATAINICI", day.toString("dd/MM/yyyy"));
    type(window, "eFESDATAFINAL", day.addDays(4).toString("dd/MM/yyyy"));
    choose(window, "rgFESTIPO", "Solo mañana");
    expectMessage("Existen 2 citas afectadas");
    click(bar, "nvGravar");
    EXPECT_EQ(columnTexts(window, "DBGFestius", "FESTIPO").last(), "Solo mañana");
    // The last argument changes the answer for the same day: with 2 the type is 2, and with 1 it
    // must be something else.
    EXPECT_EQ(
        value("select tipus from agenda_es_festiu(:d, :p, 2)", {{"d", day.addDays(1)}, {"p", professional}}).toInt(),
        2);
    EXPECT_NE(
        value("select tipus from agenda_es_festiu(:d, :p, 1)", {{"d", day.addDays(1)}, {"p", professional}}).toInt(),
        2);
}

// Being a suite of its own, it can be chosen or left out with a filter such as
// ProfessionalsScreenshots.*.
class ProfessionalsScreenshots : public SampleProfessionals {};

TEST_F(ProfessionalsScreenshots, EveryPageAndDialog)
{
    TFProfessionals& window = open();
    screenshot(window, "agenda-professionals-general");
    click(window, "neInsertar");
    screenshot(window, "agenda-professionals-new");
    // The new record has to be dropped first, because the page of timetables is hidden while one
    // is being entered.
    click(window, "neCancelar");
    for (const char* page : {"tsEconomica", "tsHoraris", "tsAbsencies", "tsMutuas", "tsOrdre"}) {
        click(window, page);
        // The file takes its name from the page without its first two letters: tsHoraris gives
        // agenda-professionals-horaris.
        screenshot(window, QString("agenda-professionals-") + QString(page).mid(2).toLower());
    }
    click(window, "tsHoraris");
    editWeekday(window, 0, [](QDialog& day) {
        screenshot(day, "agenda-timetable-day");
        click(day, "SBCancel");
    });
    onDialog("FCopiarHorarios", [](QDialog& copy) {
        screenshot(copy, "agenda-timetable-copy");
        click(copy, "sbCancelar");
    });
    click(find(window, "NavPeriodes"), "nvEspecial");
    click(window, "tsEconomica");
    onDialog("FProfessionals_CE", [](QDialog& condition) {
        choose(condition, "dbRP1", "Tarifa/Tratamiento");
        screenshot(condition, "agenda-professionals-condition");
    });
    click(window, "sbNuevaCE");
}

// The kind of a condition decides which look-ups are offered. The amounts have a rule of their
// own, checked only when the dialog is accepted.
TEST_F(SampleProfessionals, AConditionIsAFixedAmountOrAPercentageOnWhatItsKindNames)
{
    TFProfessionals& window = open();
    click(window, "tsEconomica");
    // The handler runs inside the click on sbNuevaCE further down, once the dialog is open.
    onDialog("FProfessionals_CE", [this](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "dxButton1"));
        choose(dialog, "dbRP1", "Tarifa/Tratamiento");
        EXPECT_TRUE(isShown(dialog, "DBFind3") && isShown(dialog, "ETractament"));
        EXPECT_FALSE(isShown(dialog, "DBFind1") || isShown(dialog, "DBFind2"));
        choose(dialog, "DBRG1", "Independiente de los cobros");
        // Choosing the kind and the first option is not enough; the button stays disabled while
        // other choices are missing.
        EXPECT_FALSE(isEnabled(dialog, "dxButton1"));
        choose(dialog, "DBRG2", "1º Calculo liquidación / 2º Dto. material");
        lookUp(dialog, "DBFind3", "TRFDESCRIPCIO", "MUTUA DEL LITORAL");
        lookUp(dialog, "ETractament", "TRACODI", "REV");
        // 20 goes in as the fixed amount and 10 as a percentage, which exclude each other.
        enter(dialog, "DBCalcLabel1", "20");
        enter(dialog, "DBCalcLabel3", "10");
        expectMessage("Solo puedes indicar un importe fijo o un porcentaje");
        click(dialog, "dxButton1");
        // A zero counts as no percentage. The 5 goes to a different field, percentatge_mutua, and
        // is accepted beside the fixed 20.
        enter(dialog, "DBCalcLabel3", "0");
        enter(dialog, "DBCalcLabel2", "5");
        click(dialog, "dxButton1");
    });
    click(window, "sbNuevaCE");
    const int professional = window.findChild<agenda::PeriodsPage*>()->TPeriodes["PRFREGISTRE"].toInt();
    // References that this kind does not use are stored as 0; only the insurer, number 1, and the
    // treatment are filled.
    EXPECT_EQ(texts("select tipo, trgregistre, trfregistre, grtregistre, traregistre, import_fix, percentatge_mutua, "
                    "tipus_liquidacio from s_professionals_ce where prfregistre = :p",
                    {{"p", professional}}),
              QStringList{"6|0|1|0|" + value("select traregistre from tractaments where tracodi = 'REV'").toString() +
                          "|20|5|1"});
    EXPECT_EQ(columnTexts(window, "DBGCondicions", "NOMESTAT"), QStringList{"Tarifa/Tratamiento"});

    expectQuestion("Quieres borrar el registro ?", Answer::Yes);
    click(window, "sbBorrarCE");
    EXPECT_EQ(count("s_professionals_ce"), 0);
}

// Besides the rows stored, this checks that each button is disabled when it has nothing left to
// move.
TEST_F(SampleProfessionals, InsurersAreLinkedOneByOneOrAllAtOnce)
{
    TFProfessionals& window = open();
    click(window, "tsMutuas");
    const int professional = window.findChild<agenda::PeriodsPage*>()->TPeriodes["PRFREGISTRE"].toInt();
    // Insurers numbered 0 or below are not offered, so they are not counted.
    const int insurers = count("tarifes where trfregistre > 0");
    // In the sample this professional already has all the insurers, so the test must remove them
    // before it can add one.
    EXPECT_FALSE(isEnabled(window, "sbAnyadirTotes"));
    click(window, "sbQuitarTotes");
    EXPECT_FALSE(isEnabled(window, "sbQuitarTotes"));
    doubleClickCell(window, "DBGDisponibles", 1, "TRFDESCRIPCIO");
    EXPECT_EQ(columnTexts(window, "DBGColaboradores", "TRFDESCRIPCIO").size(), 1);
    // One insurer is linked already. The total must equal the number of insurers, so adding all
    // does not link that one twice.
    click(window, "sbAnyadirTotes");
    EXPECT_EQ(count("s_professionals_mutuas where prfregistre = :p", {{"p", professional}}), insurers);
    EXPECT_FALSE(isEnabled(window, "sbAnyadir") || isEnabled(window, "sbAnyadirTotes"));
    click(window, "sbQuitar");
    EXPECT_EQ(count("s_professionals_mutuas where prfregistre = :p", {{"p", professional}}), insurers - 1);
    click(window, "sbQuitarTotes");
    EXPECT_EQ(count("s_professionals_mutuas where prfregistre = :p", {{"p", professional}}), 0);
}

TEST_F(SampleProfessionals, SpecialitiesCompaniesAndTheAgendasOrder)
{
    TFProfessionals& window = open();
    const int professional = window.findChild<agenda::PeriodsPage*>()->TPeriodes["PRFREGISTRE"].toInt();
    // Counts again at each call, so it can be compared with `before` after each click.
    const auto specialities = [&] {
        return count("s_professionals_esp where prfregistre = :p", {{"p", professional}});
    };
    const int before = specialities();
    click(window, "tsEspecialitats");
    // The professional already has this speciality, so choosing it must not add a second row.
    willChoose("MODNOM", "ODONTOLOGÍA");
    click(window, "sbAnyadirEsp");
    EXPECT_EQ(specialities(), before);
    willChoose("MODNOM", value("select modnom from moduls where modregistre = 2").toString());
    click(window, "sbAnyadirEsp");
    EXPECT_EQ(specialities(), before + 1);
    // Two additions were tried but one is noted: the choice that changed nothing leaves no trace
    // in the audit.
    EXPECT_EQ(audited("Profesionales", "Añade especialidad secundaria"), 1);

    click(window, "tsEconomica");
    click(window, "tsEmpreses");
    // The sample's professional belongs to a single company, and the last active one cannot be
    // removed.
    expectMessage("Es obligatorio pertenecer al menos a una empresa ACTIVA");
    click(window, "sbQuitarEmp");

    click(window, "neEditar");
    // Typed in small letters and with spaces, the account is stored in capitals and without them.
    type(window, "ePRFIBAN", "es91 2100 0418 4502 0005 1332");
    click(window, "neGravar");
    EXPECT_EQ(value("select prfiban from s_professionals where prfregistre = :p", {{"p", professional}}).toString(),
              "ES9121000418450200051332");

    click(window, "tsOrdre");
    EXPECT_EQ(columnTexts(window, "DBGOrdre", "PRFCODI").mid(0, 5), (QStringList{"1", "2", "3", "4", "5"}));
    // Row 3 is the fourth, code 4. The first click gives 1, 2, 4, 3, 5 and the second 1, 4, 2, 3,
    // 5. That works only because the selection moves with the professional, which ends on row 1.
    clickCell(window, "DBGOrdre", 3, "PRFNOMCOMPLERT");
    click(window, "SBSubir");
    click(window, "SBSubir");
    EXPECT_EQ(columnTexts(window, "DBGOrdre", "PRFCODI").mid(0, 5), (QStringList{"1", "4", "2", "3", "5"}));
    EXPECT_EQ(find<TDadesGrid>(window, "DBGOrdre").dataSet()->row(), 1);
}

// Covers the limit on the size of a picture at its exact edge, and the question asked when the
// window is closed with an edit pending.
TEST_F(SampleProfessionals, APictureOfAtMostOneMegabyteIsTakenAndAnEditIsNotLeftUnasked)
{
    TFProfessionals& window = open();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    image.save(&buffer, "BMP");
    const QString folder = QDir::currentPath();
    // 1 Mb is 1024 x 1024 = 1048576 bytes. A file of exactly that size is refused and one byte
    // less is accepted.
    for (const auto& [name, size] : {std::pair("justfits.bmp", 1048575), {"toolarge.bmp", 1048576}}) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Zeros after a small valid bitmap bring the file to the wanted size, so the two files
        // differ in nothing else.
        file.write(bitmap + QByteArray(size - bitmap.size(), '\0'));
    }
    // Hides the fixture's helper of the same name for the rest of this test.
    const auto choose = [&](const QString& name) {
        onDialog("OpenPictureDialog1", [=](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            type(files, "fileNameEdit", folder + '/' + name);
            // QFileDialog's own accept is protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(&files, "accept");
        });
        click(window, "sbIcono");
    };
    click(window, "neEditar");
    expectMessage("El tamaño de la imagen no puede superar 1 Mb");
    // The refused file goes first: the edit must survive the message for the second one to be
    // taken.
    choose("toolarge.bmp");
    choose("justfits.bmp");
    EXPECT_FALSE(find<QLabel>(window, "imIcono").pixmap().isNull());

    // Answering No makes close() return false and keeps the edit, which the next line then saves.
    expectQuestion("Quiere descartar las modificaciones ?", Answer::No);
    EXPECT_FALSE(window.close());
    click(window, "neGravar");
    const int professional = window.findChild<agenda::PeriodsPage*>()->TPeriodes["PRFREGISTRE"].toInt();
    // The bytes are stored as they were in the file, filling included; a picture encoded again
    // would have another length.
    EXPECT_EQ(value("select octet_length(prfimatge) from s_professionals where prfregistre = :p", {{"p", professional}})
                  .toInt(),
              1048575);
}
