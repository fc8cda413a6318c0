#include "controls/grid/DadesGrid.h"
#include "patients/episodes/UEscogeEpisodio.h"
#include "support/Clinic.h"

namespace {

class EpisodeChoice : public SampleClinic {
protected:
    /// A patient with one open episode, one closed one and two visits in the open one, one with rich remarks.
    int patient = value("select first 1 pacregistre from episodis where epiregistre > 0 and epidata_fi is null "
                        "order by epiregistre")
                      .toInt();
    int open = value("select epiregistre from episodis where pacregistre = :p", {{"p", patient}}).toInt();

    void SetUp() override
    {
        run(QString(R"(
            insert into episodis (epiregistre, pacregistre, prfregistre, modregistre, epidata, epidata_fi, epimalaltia)
            values (9000, %1, 1, 1, current_date - 400, current_date - 390, 'REVISIÓN ANUAL');
            update visites set epiregistre = %2, visobservacions = '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}'
                || '{\colortbl;\red0\green0\blue0;}\f0\fs20 Se coloca la {\b corona} definitiva.}'
            where visregistre = (select max(visregistre) from visites where pacregistre = %1);
            update visites set epiregistre = %2
            where visregistre = (select min(visregistre) from visites where pacregistre = %1);)")
                .arg(patient)
                .arg(open));
    }

    /// Each listed row: kind, episode number or date, and doctor or remarks.
    QStringList listed(QDialog& dialog)
    {
        QStringList rows;
        auto& grid = find<TDadesGrid>(dialog, "gEpisodis");
        data::DataSet& episodes = *grid.dataSet();
        for (int row = 0; row < episodes.recordCount(); ++row)
            rows << episodes.at(row)["TIPUS"].toString() + '|' + grid.cellText(row, "PRFNOMCOMPLERT");
        return rows;
    }
};

}  // namespace

TEST_F(EpisodeChoice, ListsOpenEpisodesThenAllWithTheirVisitsAndReturnsTheChosenVisit)
{
    const int latest = value("select max(visregistre) from visites where pacregistre = :p", {{"p", patient}}).toInt();
    onDialog("FEscogeEpisodio", [&](QDialog& dialog) {
        EXPECT_EQ(listed(dialog).size(), 1);
        click(dialog, "chEnCurs");
        EXPECT_EQ(listed(dialog).size(), 2);
        click(dialog, "chVisites");
        const QStringList rows = listed(dialog);
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].left(2), "1|");  // the later episode, closed
        EXPECT_EQ(rows[1].left(2), "1|");
        EXPECT_EQ(rows[2], "0|Se coloca la corona definitiva.");
        screenshot(dialog, "patient-episodes");
        auto& grid = find<TDadesGrid>(dialog, "gEpisodis");
        doubleClickAt(*grid.viewport(), grid.cellRect(2, "EPIDATA").center());
    });
    int visit = 0;
    EXPECT_EQ(TFEscogeEpisodio().Mostrar(patient, visit), open);
    EXPECT_EQ(visit, latest);
}
