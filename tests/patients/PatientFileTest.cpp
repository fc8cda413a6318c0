#include "core/windows/ModuleWindows.h"
#include "patients/record/UPacients2.h"
#include "support/Clinic.h"

class PatientFile : public Clinic {
protected:
    PatientFile() : Clinic(Contents::SmallSample) {}

    TFPacients2& open() { return *ObrirFormulari<TFPacients2>(); }
};

TEST_F(PatientFile, ANewPatientIsStoredWithTheNextNumberAndFoundAgain)
{
    TFPacients2& file = open();
    const int highest = db.selectValue("select max(pachistorian) from s_pacients").toInt();
    click(file, "sbNuevoPac");
    type(file, "ePACNOM", "lucía");
    type(file, "ePACCOGNOM1", "Ferrer");
    type(file, "ePACCOGNOM2", "Soler");
    type(file, "ePACTELEFON2", "611223344");
    type(file, "ePACNAIXEMENT", "14/05/1990");
    click(file, "sbOkPac");
    EXPECT_EQ(texts("select pacnomcomplert from s_pacients where pachistorian = :n", {{"n", highest + 1}}),
              QStringList{"FERRER SOLER, LUCÍA"});
    EXPECT_EQ(textOf(file, "lbPacient"), QString::number(highest + 1) + "  FERRER SOLER, LUCÍA");
    EXPECT_EQ(textOf(file, "eEdat"), QString::number(QDate(1990, 5, 14).daysTo(QDate::currentDate()) / 366));
}
