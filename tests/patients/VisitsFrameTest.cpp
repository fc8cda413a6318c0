#include "controls/grid/DadesGrid.h"
#include "patients/visits/UfrVisitasPac.h"
#include "support/Clinic.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

class VisitsFrame : public SampleClinic {
protected:
    void openFor(int patient, bool withAmounts)
    {
        host.emplace();
        frame = new TfrVisitasPac(&*host);
        frame->Pacient = patient;
        frame->AmbPreus = withAmounts;
        frame->Abrir();
        (new QVBoxLayout(&*host))->addWidget(frame);
        showWindow(*host);
    }

    data::DataSet& lines() { return *find<TDadesGrid>(*host, "gVisites").dataSet(); }
    data::DataSet& months() { return *find<TDadesGrid>(*host, "gCalendari").dataSet(); }

    /// Each line's kind and text, "1 ..." for appointments and "0 ..." for treatments.
    QStringList shown()
    {
        QStringList all;
        for (const data::Record row : lines())
            all << row["TIPUS"].toString() + ' ' + row["TEXT"].toString().trimmed();
        return all;
    }

    /// A patient with visits whose treatments have amounts.
    int patient =
        value("select first 1 c.pacregistre from s_citacions c join visites v on v.citregistre = c.citregistre "
              "join visites_tractaments t on t.visregistre = v.visregistre where t.import_total > 0 "
              "group by 1 order by count(*) desc, 1")
            .toInt();
    std::optional<QWidget> host;
    TfrVisitasPac* frame = nullptr;
};

}  // namespace

TEST_F(VisitsFrame, ListsTheAppointmentsOfTheUsersProfessionalsWithTheirTreatmentsOnRequest)
{
    const int appointments = count("s_citacions where pacregistre = :p and citacumulada <> '1'", {{"p", patient}});
    const int treatments = count("visites_tractaments t join visites v on v.visregistre = t.visregistre "
                                 "join s_citacions c on c.citregistre = v.citregistre "
                                 "where c.pacregistre = :p and c.citacumulada <> '1'",
                                 {{"p", patient}});
    ASSERT_GT(treatments, 0);
    openFor(patient, false);
    EXPECT_EQ(lines().recordCount(), appointments);
    EXPECT_GT(months().recordCount(), 0);

    click(*host, "chDetall");
    EXPECT_EQ(lines().recordCount(), appointments + treatments);
    EXPECT_EQ(shown().first().left(1), "1");
    for (const data::Record row : lines())
        EXPECT_TRUE(row["IMPORT"].isNull() && row["COBRAT"].isNull());

    openFor(patient, true);
    click(*host, "chDetall");
    double amounts = 0;
    for (const data::Record row : lines())
        amounts += row["IMPORT"].toDouble();
    EXPECT_GT(amounts, 0);

    // A user who does not work with the first professional does not see that professional's appointments.
    const int professional =
        value("select first 1 prfregistre from s_citacions where pacregistre = :p and citacumulada <> '1'",
              {{"p", patient}})
            .toInt();
    const int theirs = count("s_citacions where pacregistre = :p and citacumulada <> '1' and prfregistre = :f",
                             {{"p", patient}, {"f", professional}});
    const int user = addUser("MOSTRADOR");
    db.execute("delete from s_usuaris_rc where usrregistre = :u and prfregistre = :f",
               {{"u", user}, {"f", professional}});
    logInAs(user);
    openFor(patient, false);
    EXPECT_EQ(lines().recordCount(), appointments - theirs);

    // One speciality only.
    auto& specialities = find<QComboBox>(*host, "cbEspecialitat");
    ASSERT_GT(specialities.count(), 1);
    EXPECT_EQ(specialities.itemData(0).toInt(), -1);
    const int module = specialities.itemData(1).toInt();
    choose(*host, "cbEspecialitat", specialities.itemText(1));
    EXPECT_EQ(
        lines().recordCount(),
        count("s_citacions where pacregistre = :p and citacumulada <> '1' and prfregistre <> :f and modregistre = :m",
              {{"p", patient}, {"f", professional}, {"m", module}}));
}

TEST_F(VisitsFrame, TheChoiceOfAllSpecialitiesIsNamedInTheProgramsLanguage)
{
    const QString first = texts("select modnom from moduls where modregistre > 0 and activo = '1' order by modnom")[0];
    for (const auto& [language, all] : {std::pair{1, "TODAS"}, std::pair{0, "TOTES"}}) {
        setParameters(QString("idioma = %1").arg(language));
        openFor(patient, false);
        auto& specialities = find<QComboBox>(*host, "cbEspecialitat");
        EXPECT_EQ(specialities.itemText(0), all);
        EXPECT_EQ(specialities.itemText(1), first);
    }
}
