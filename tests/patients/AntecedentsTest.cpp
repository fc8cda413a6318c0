#include "support/Database.h"

namespace {

class Antecedents : public DatabaseTest {
protected:
    int keyOf(const QString& name)
    {
        return value("select antregistre from antecedentes where descripcion = :nom", {{"nom", name}}).toInt();
    }

    QStringList childrenOf(const QString& name)
    {
        return texts("select descripcion from antecedentes where padre = :grup order by antregistre",
                     {{"grup", keyOf(name)}});
    }

    int move(int direction, int key)
    {
        return db.selectWriting("select registre from antecedentes_up_down(:d, :k)", {{"d", direction}, {"k", key}})
            .at(0)[0]
            .toInt();
    }
};

}  // namespace

TEST_F(Antecedents, AGroupMovesWithItsItemsAndStopsAtTheEnds)
{
    const QStringList allergies = childrenOf("ALERGIAS");
    const QStringList cardiac = childrenOf("CARDIOVASCULARES");
    ASSERT_FALSE(allergies.isEmpty());
    const QString order = "select descripcion from antecedentes where padre = 1 order by antregistre";
    const QStringList before = texts(order);

    const int moved = move(0, keyOf("CARDIOVASCULARES"));
    EXPECT_EQ(moved, keyOf("CARDIOVASCULARES"));
    EXPECT_EQ(texts(order).mid(0, 2), (QStringList{"CARDIOVASCULARES", "ALERGIAS"}));
    EXPECT_EQ(childrenOf("ALERGIAS"), allergies);
    EXPECT_EQ(childrenOf("CARDIOVASCULARES"), cardiac);

    EXPECT_EQ(move(0, keyOf("CARDIOVASCULARES")), 0);  // first already
    const int back = move(1, keyOf("CARDIOVASCULARES"));
    EXPECT_EQ(back, keyOf("CARDIOVASCULARES"));
    EXPECT_EQ(texts(order), before);
    EXPECT_EQ(move(0, 1), 0);  // a root does not move
    EXPECT_EQ(move(1, keyOf(childrenOf("ALERGIAS").last())), 0);
}

TEST_F(Antecedents, APatientsItemsMoveWithinTheirHeading)
{
    run(R"(
        insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1) values (50, 50, 'ANA', 'ROS');
        execute procedure antecedentes_pac_nou(4, 50, 1);
        execute procedure antecedentes_pac_nou(5, 50, 1);
        execute procedure antecedentes_pac_nou(6, 50, 3);)");
    const QString heading = "select descripcion from antecedentes_pac where pacregistre = 50 and padre = 1 "
                            "order by antregistre";
    const QStringList before = texts(heading);
    ASSERT_EQ(before.size(), 2);
    const int second =
        value("select max(antregistre) from antecedentes_pac where pacregistre = 50 and padre = 1").toInt();
    EXPECT_NE(
        db.selectWriting("select registre from antecedentes_up_down_pac(0, :k, 50)", {{"k", second}}).at(0)[0].toInt(),
        0);
    EXPECT_EQ(texts(heading), (QStringList{before[1], before[0]}));
    const int first =
        value("select min(antregistre) from antecedentes_pac where pacregistre = 50 and padre = 1").toInt();
    EXPECT_EQ(
        db.selectWriting("select registre from antecedentes_up_down_pac(0, :k, 50)", {{"k", first}}).at(0)[0].toInt(),
        0);
    EXPECT_EQ(count("antecedentes_pac where pacregistre = 50 and padre = 3"), 1);
}
