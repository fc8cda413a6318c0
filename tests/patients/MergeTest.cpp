#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "patients/record/Patients.h"
#include "support/Database.h"

using namespace patients;

namespace {

class Merge : public SampleDatabaseTest {
protected:
    /// Every table with a PACREGISTRE column, as the database's own catalogue has them.
    QStringList tablesOfPatients()
    {
        return texts(R"(
            select trim(rdb$relation_name) from rdb$relation_fields join rdb$relations r using (rdb$relation_name)
            where rdb$field_name = 'PACREGISTRE' and r.rdb$relation_type = 0)");
    }

    int rowsOf(const QString& table, int patient)
    {
        return count(table + " where pacregistre = :pacient", {{"pacient", patient}});
    }
};

}  // namespace

TEST_F(Merge, MovesEveryTableButTheNamedExceptions)
{
    const QStringList busiest = texts("select first 2 pacregistre from s_citacions where pacregistre > 0 "
                                      "group by 1 order by count(*) desc, 1");
    const int merged = busiest[0].toInt();
    const int kept = busiest[1].toInt();
    for (const int patient : {merged, kept}) {
        run(QString(R"(
            execute procedure antecedentes_pac_nou(4, %1, 1);
            insert into s_pacients_vies (pacregistre, via) values (%1, 'VIA %1');
            insert into episodis (epiregistre, pacregistre) values (100000 + %1, %1);
            delete from imatges_miniatures where pacregistre = %1;
            insert into imatges (imgregistre, pacregistre, imgtipo) values (%1, %1, -1);
            insert into imatges_miniatures (minregistre, pacregistre, tipus) values (%1, %1, -1);
            insert into imatges_miniatures (minregistre, pacregistre, pare) values (100000 + %1, %1, %1);)")
                .arg(patient));
    }
    const QString owed = "select sum(pacsaldo) from s_pacients where pacregistre in (:merged, :kept)";
    const db::Params both{{"merged", merged}, {"kept", kept}};
    const db::Value owedBefore = value(owed, both);

    const QStringList destinationsStays = texts("select taula from fusio_taules where regla = 'UNICA'");
    QMap<QString, int> expected;
    for (const QString& table : tablesOfPatients())
        expected[table] = rowsOf(table, merged) + rowsOf(table, kept);
    expected["S_PACIENTS"] = 1;
    expected["ANTECEDENTES_PAC"] = rowsOf("antecedentes_pac", kept);
    expected["IMATGES_MINIATURES"] -= 1;  // one root folder

    mergePatients(db, merged, kept);

    for (const QString& table : tablesOfPatients()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(rowsOf(table, merged), 0);
        if (!destinationsStays.contains(table)) {
            EXPECT_EQ(rowsOf(table, kept), expected[table]);
        }
    }
    EXPECT_EQ(value(owed, both), owedBefore);
    EXPECT_EQ(texts("select via from s_pacients_vies"), QStringList{"VIA " + busiest[1]});
    EXPECT_EQ(count("imatges_miniatures where pare = :kept", both), 2);
    EXPECT_EQ(count("s_citacions where pachistorian = :merged", both), 0);
    EXPECT_TRUE(dataSummary(db, kept).contains("Documentos de identidad - 2"));
}

TEST_F(Merge, HasARuleForEveryTableWhoseUniqueKeyHoldsThePatient)
{
    EXPECT_EQ(texts(R"(
        select distinct r.taula from pacients_referencies r
        join rdb$indices i on i.rdb$relation_name = r.taula and i.rdb$unique_flag = 1
        join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name and s.rdb$field_name = r.camp
        where r.taula not in (select taula from fusio_taules))"),
              QStringList());
}

TEST_F(Merge, NamesEachKindOfDataInTheProgramsLanguage)
{
    const auto [patient, appointments] = [&] {
        const QStringList busiest = texts("select first 1 pacregistre, count(*) from s_citacions "
                                          "where citacumulada = '0' and pacregistre > 0 group by 1 order by 2 desc")[0]
                                        .split('|');
        return std::pair{busiest[0].toInt(), busiest[1]};
    }();
    dmMensajes.UpdateStrings();
    for (const auto& [language, line] : {std::pair{1, "Citas - "}, std::pair{0, "Cites - "}}) {
        FValors.Idioma = language;
        EXPECT_TRUE(dataSummary(db, patient).contains(line + appointments)) << dataSummary(db, patient).join(", ");
    }
    for (const QString& kind : texts("select concepte from fusio_taules where concepte is not null"))
        EXPECT_TRUE(dmMensajes.translates(kind)) << kind.toStdString();
    FValors.Idioma = 1;
}

TEST_F(Merge, MovesTutorLinksAndNeverMakesAPatientItsOwnTutor)
{
    const QString links = "select pacregistre, pactutor, pacfratutor from s_pacients where pacregistre in (1, 8, 16)";
    mergePatients(db, 7, 1);
    mergePatients(db, 15, 16);
    EXPECT_THAT(texts(links), testing::UnorderedElementsAre("1|0|1", "8|1|0", "16|0|1"));

    EXPECT_THROW(mergePatients(db, 1, 1), db::Error);
    EXPECT_THROW(mergePatients(db, 1, 7), db::Error);
    EXPECT_THROW(mergePatients(db, 0, 1), db::Error);
}

TEST_F(Merge, StaleProvisionalsGoButNotThoseWithALaterAppointment)
{
    const QStringList provisionals = texts("select pacregistre from s_pacients where pachistorian < 0 "
                                           "and pacregistre > 0 order by 1");
    ASSERT_GE(provisionals.size(), 3);
    // All appointments are old for the first; the second had an old one too, but comes again; the third comes only.
    run(QString(R"(
        update s_citacions set citdata = current_date - 30 where pacregistre = %1;
        insert into s_citacions (citregistre, prfregistre, pacregistre, pachistorian, citdata, cithora, citacumulada)
        select 900000, prfregistre, pacregistre, pachistorian, current_date - 30, cithora, '0'
        from s_citacions where pacregistre = %2 rows 1;)")
            .arg(provisionals[0], provisionals[1]));

    EXPECT_EQ(patients::deleteStaleProvisionals(db, QDate::currentDate().addDays(-10)), 1);
    EXPECT_EQ(texts("select pacregistre from s_pacients where pacregistre in (:a, :b, :c) order by 1",
                    {{"a", provisionals[0]}, {"b", provisionals[1]}, {"c", provisionals[2]}}),
              provisionals.mid(1, 2));
    EXPECT_EQ(count("s_citacions where pacregistre = :p", {{"p", provisionals[0]}}), 0);
}
