#include "controls/lists/UGrids.h"
#include "support/Clinic.h"

class Lists : public Clinic {
protected:
    Lists()
    {
        run("insert into s_pacients (pacregistre, pacnom, paccognoms, pactelefon1) values (5, 'ANA', 'D''ORS ROCA', '930000005');"
            "insert into s_pacients (pacregistre, pacnom, paccognoms, pactelefon1) values (6, 'LUIS', 'PONS GIL', '930000006');");
    }

    static std::pair<int, int> duplicatesAnswered(const QString& button)
    {
        onDialog("FGrids", [=](QDialog& list) { click(list, button); });
        const auto [result, value] = CercaDuplicats(6, "D'ORS ROCA", "930000006", "");
        return {result, value};
    }
};

TEST_F(Lists, EachWayOutOfTheDuplicatesHasItsOutcome)
{
    expectQuestion("los datos de D'ORS ROCA, ANA ?", Answer::Yes);
    EXPECT_EQ(duplicatesAnswered("dxBtn1"), std::pair(1, 5));
    expectQuestion("los datos de", Answer::No);
    EXPECT_EQ(duplicatesAnswered("dxBtn1"), std::pair(0, 0));
    EXPECT_EQ(duplicatesAnswered("dxBtn2"), std::pair(1, 0));
    EXPECT_EQ(duplicatesAnswered("dxButton2"), std::pair(0, -1));
    EXPECT_EQ(CercaDuplicats(5, "D'ORS ROCA", "930000005", "").value, 0) << "a patient is not its own duplicate";
}

TEST_F(Lists, AnEmergencyIsTakenWithEnter)
{
    expectQuestion("Urgencia de PONS GIL, LUIS ?", Answer::Yes);
    onDialog("FGrids", [](QDialog&) {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    const QString emergencies =
        "select pacregistre * 10 citregistre, '10:15' arribada, pacnomcomplert, 'Dolor' obs, 'RUIZ' prf "
        "from s_pacients where pacregistre > 0 order by 1";
    EXPECT_EQ(TFGrids().Mostrar(emergencies, {}, TFGrids::Urgencias).value, 60);
}

using ListScreenshots = Lists;

TEST_F(ListScreenshots, Duplicates)
{
    onDialog("FGrids", [](QDialog& list) { screenshot(list, "core-duplicates"); });
    CercaDuplicats(0, "D'ORS ROCA", "930000006", "");
}
