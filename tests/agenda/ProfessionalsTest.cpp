#include "agenda/professionals/UProfessionals.h"
#include "controls/labelled/Labelled.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "support/Grids.h"

#include <QCheckBox>

namespace {

/// A Monday on which the sample's usual timetable is in force.
const QDate monday = QDate::currentDate().addDays(8 - QDate::currentDate().dayOfWeek());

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
        const QStringList t = times.split(' ');
        find<QCheckBox>(day, "DBC1").setChecked(true);
        find<QCheckBox>(day, "DBC2").setChecked(t[0] != "-");
        find<QCheckBox>(day, "DBC3").setChecked(t[2] != "-");
        for (int i = 0; i < 4; ++i)
            if (t[i] != "-")
                type(day, QString("E%1").arg(i + 1), QString(t[i]).remove(':'));
        type(day, "EInterval", interval);
    }

    void addPeriod(const QWidget& window, const QString& name, QDate first, QDate last)
    {
        click(window, "tsHoraris");
        const QWidget& bar = find(window, "NavPeriodes");
        click(bar, "nvInsertar");
        type(window, "ePERNOM", name);
        type(window, "ePERINICI", first.toString("dd/MM/yyyy"));
        type(window, "ePERFINAL", last.toString("dd/MM/yyyy"));
        click(bar, "nvGravar");
    }

    /// Opens the weekday's editor from the week grid (0 Monday) and lets `drive` work it.
    void editWeekday(const QWidget& window, int row, std::function<void(QDialog&)> drive)
    {
        onDialog("FHoraris", std::move(drive));
        doubleClickCell(window, "DBGHoraris", row, "ESTDIATEXT");
    }
};

class SampleProfessionals : public ProfessionalsWindow {
protected:
    SampleProfessionals() : ProfessionalsWindow(Contents::SmallSample) {}
};

}  // namespace

TEST_F(ProfessionalsWindow, ANewClinicGetsAProfessionalWithATimetableThatTheAgendaBooks)
{
    TFProfessionals& window = open();
    click(window, "neInsertar");
    EXPECT_FALSE(isShown(window, "tsHoraris"));
    type(window, "ePRFNOM", "ana");
    type(window, "ePRFCOGNOMS", "ruiz pons");
    expectMessage("Es imprescindible asignar un código");
    click(window, "neGravar");
    type(window, "ePRFCODI", "ar");
    expectQuestion("Establecer relaciones de confianza", Answer::Yes);
    expectMessage("Las relaciones de confianza se han creado correctamente");
    click(window, "neGravar");

    const int ana = value("select prfregistre from s_professionals where prfcodi = 'AR'").toInt();
    EXPECT_EQ(
        texts("select prfnomcomplert, activo, usa_box, aviso_sms, prfcolor from s_professionals where prfregistre = :p",
              {{"p", ana}}),
        QStringList{"RUIZ PONS, ANA|1|1|0|16777215"});
    EXPECT_EQ(count("s_professionals_esp where principal = 1 and prfregistre = :p", {{"p", ana}}), 1);
    EXPECT_EQ(count("s_empreses_prf where principal = 1 and prfregistre = :p", {{"p", ana}}), 1);
    EXPECT_EQ(count("s_usuaris_rc where prfregistre = :p", {{"p", ana}}),
              count("s_usuaris where usrregistre >= 0 and usractiu = '1'"));

    addPeriod(window, "todo el año", monday.addDays(-7), monday.addYears(1));
    EXPECT_TRUE(isEnabled(window, "pIdentitat"));
    EXPECT_EQ(columnTexts(window, "DBGHoraris", "ESTDIATEXT").size(), 6);
    editWeekday(window, 0, [](QDialog& day) {
        fillDay(day, "09:00 15:00 15:00 20:00", "30");
        click(day, "SBOk");
    });
    EXPECT_EQ(columnTexts(window, "DBGHoraris", "ESTHORA4TEXT").first(), "20:00");
    EXPECT_EQ(
        texts("select estnum1, estnum2, esthora1, esthora4 from s_estructura e join periodes p on p.perregistre = "
              "e.perregistre where p.prfregistre = :p and estdia = 2",
              {{"p", ana}}),
        QStringList{"12|10|540|1200"});

    // What the agenda reads: half-hour slots on Mondays, from nine.
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 1, :p)", {{"d", monday}, {"p", ana}}).toInt(), 30);
    EXPECT_EQ(value("select interval from donem_interval_prf_dia(:d, 2, :p)", {{"d", monday}, {"p", ana}}).toInt(), 30);
}

TEST_F(ProfessionalsWindow, ASaveIsRefusedForTheFirstFieldMissing)
{
    TFProfessionals& window = open();
    click(window, "neInsertar");
    expectMessage("Es imprescindible rellenar nombre y apellidos");
    click(window, "neGravar");
    type(window, "ePRFNOM", "ANA");
    type(window, "ePRFCOGNOMS", "RUIZ");
    type(window, "ePRFCODI", "AR");
    expectQuestion("Establecer relaciones de confianza", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(count("s_usuaris_rc"), 0);

    click(window, "neEditar");
    EXPECT_FALSE(find<controls::Labelled>(window, "ePRFCODI").isEditable());
    type(window, "ePRFNOM", "ANABEL");
    expectQuestion("Establecer relaciones de confianza", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(value("select prfnomcomplert from s_professionals where prfcodi = 'AR'").toString(), "RUIZ, ANABEL");
}

TEST_F(SampleProfessionals, SavingWritesOnlyWhatWasEditedAndFreesAFormerCollaboratorsPatients)
{
    // The first by name.
    run("update s_professionals set colaborador = 1 where prfregistre = 4;"
        "insert into s_professionals_pac (pacregistre, prfregistre, data_ini, data_fi) "
        "select first 2 pacregistre, 4, current_date, current_date from s_pacients where pacregistre > 0;");
    TFProfessionals& window = open();
    EXPECT_TRUE(isShown(window, "tsPacients"));
    click(window, "neEditar");
    db.execute("update s_professionals set prftelefon1 = '911222333' where prfregistre = 4");
    type(window, "eCOLEGIADO", "28-9999");
    click(window, "cCOLABORADOR");
    expectQuestion("Los pacientes asignados a este colaborador se liberarán", Answer::No);
    click(window, "neGravar");
    EXPECT_EQ(count("s_professionals_pac"), 2);

    expectQuestion("Los pacientes asignados a este colaborador se liberarán", Answer::Yes);
    click(window, "neGravar");
    EXPECT_EQ(texts("select prftelefon1, colegiado, colaborador from s_professionals where prfregistre = 4"),
              QStringList{"911222333|28-9999|0"});
    EXPECT_EQ(count("s_professionals_pac"), 0);
    EXPECT_FALSE(isShown(window, "tsPacients"));
}
