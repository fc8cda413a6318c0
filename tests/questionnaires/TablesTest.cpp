/*
 * Checks the rules that the questionnaire tables keep by themselves, and how a drop-down read from
 * a stored form finds its option list in them. The fixture seeds one questionnaire with one filled
 * instance, and one option list with a nested detail. The tests change rows with plain SQL and
 * look at what the database did in response: deletes passed on, names refused, stamps and order
 * numbers filled in. The last test goes through ListaDesplegable instead, with and without a
 * database.
 */
#include "Fixtures.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/StoredForm.h"
#include "support/Database.h"

using namespace questionnaires;
using namespace questionnaires::testing;

namespace {

class QuestionnaireTables : public DatabaseTest {
protected:
    // The keys tie the rows together: field 1 of questionnaire 12 is answered in instance 1, and
    // option 2 of list 3 has the one detail. The tests count on these numbers.
    void SetUp() override
    {
        run(R"(
            insert into cs_cuestionaris (id_cuestionari, descripcion) values (12, 'Anamnesis');
            insert into cs_cuestionaris_campos (id_cuestionari, id_campo, nombre, tipo_control) values (12, 1, 'Peso', 'CuadroTexto');
            insert into cs_encuestas (id_encuesta, id_cuestionari, pacregistre) values (1, 12, 5);
            insert into cs_encuestas_datos (id_cuestionari, id_campo, id_encuesta, nombre) values (12, 1, 1, 'Peso');
            insert into cs_combos_relaciones (id_relacion, nombre) values (3, 'Intensidad');
            insert into cs_opciones_maestras (id_relacion, id_opcion_maestra, titulo, orden) values (3, 1, 'Leve', 1);
            insert into cs_opciones_maestras (id_relacion, id_opcion_maestra, titulo, orden) values (3, 2, 'Grave', 2);
            insert into cs_opciones_detalle (id_relacion, id_opcion_maestra, id_opcion_detalle, titulo) values (3, 2, 1, 'Urgente');)");
    }
};

}  // namespace

TEST_F(QuestionnaireTables, DeletingAHeaderTakesWhatHangsFromItAndLeavesInstancesOfADeletedModel)
{
    // The instance refers to questionnaire 12 and still outlives it with its answer; the field
    // definitions go.
    run("delete from cs_cuestionaris where id_cuestionari = 12;");
    EXPECT_EQ(count("cs_cuestionaris_campos"), 0);
    EXPECT_EQ(count("cs_encuestas"), 1);
    EXPECT_EQ(count("cs_encuestas_datos"), 1);
    run("delete from cs_encuestas;");
    EXPECT_EQ(count("cs_encuestas_datos"), 0);
    run("delete from cs_combos_relaciones;");
    EXPECT_EQ(count("cs_opciones_maestras"), 0);
    EXPECT_EQ(count("cs_opciones_detalle"), 0);
    // Instance numbers are used again, and the answers of the old instance are gone with it.
    run("insert into cs_encuestas (id_encuesta, id_cuestionari) values (1, 12);");
    EXPECT_EQ(count("cs_encuestas_datos"), 0);
}

TEST_F(QuestionnaireTables, NamesThatDropDownsLookUpAreUnique)
{
    // Key 4 is free, and so is option 3 below, so what gets refused is the repeated name and not a
    // repeated key.
    EXPECT_THROW(run("insert into cs_combos_relaciones (id_relacion, nombre) values (4, 'Intensidad');"), db::Error);
    EXPECT_THROW(
        run("insert into cs_opciones_maestras (id_relacion, id_opcion_maestra, titulo) values (3, 3, 'Leve');"),
        db::Error);
}

TEST_F(QuestionnaireTables, AnInstanceKeepsTheTimeOfItsLastChange)
{
    const QDateTime made = value("select ultmodi_data from cs_encuestas").toDateTime();
    EXPECT_TRUE(made.isValid());
    run("update cs_encuestas set ultmodi_data = timestamp '2001-01-01 00:00', ultmodi_usr = 2;");
    // The update asks for 2001, so a stamp no older than the first shows that the database put in
    // its own. Equal is allowed, since both may fall on the same tick.
    EXPECT_GE(value("select ultmodi_data from cs_encuestas").toDateTime(), made);
}

TEST_F(QuestionnaireTables, AStatisticTakesItsKeyUserAndFieldOrder)
{
    // Registers user 7 for this connection; the statistic then gets 7 in both user columns without
    // the insert naming one.
    db.execute("execute procedure inicio_sesion(7, 'RECEPCION')");
    const int key =
        db.call("insert into cs_estadisticas (id_cuestionario, descripcion) values (12, 'Exportar Anamnesis') "
                "returning id_estadistica")[0]
            .toInt();
    EXPECT_GT(key, 0);
    EXPECT_EQ(texts("select inici_usuari, modi_usuari from cs_estadisticas"), QStringList{"7|7"});
    db.execute("insert into cs_estadisticas_campos (id_estadistica, id_campo, nombre) values (:e, 1, 'Peso')",
               {{"e", key}});
    db.execute(
        "insert into cs_estadisticas_campos (id_estadistica, id_campo, nombre, orden) values (:e, 2, 'Talla', 0)",
        {{"e", key}});
    db.execute("insert into cs_estadisticas_campos (id_estadistica, id_campo, nombre, orden) values (:e, 3, 'IMC', 9)",
               {{"e", key}});
    // An omitted order and a 0 both become the next place, 1 and then 2, while a given 9 is kept,
    // gap and all.
    EXPECT_EQ(texts("select nombre, orden from cs_estadisticas_campos order by id_campo"),
              (QStringList{"Peso|1", "Talla|2", "IMC|9"}));

    // The export window's statement moves a field one place, and says when it cannot.
    const QString move = value("select texte from s_blocks where nom = 'CUESTI_EXP_UP_DOWN'").toString();
    const auto moved = [&](int position, int way) {
        return db.call(move, {{"registre", key}, {"posicio", position}, {"opcio", way}})[0].toInt();
    };
    // Nothing lies after 9, hence -1. Moving back from 9 returns the new place 2: IMC now comes
    // before Talla, although their numbers were not adjacent.
    EXPECT_EQ(moved(9, 1), -1);
    EXPECT_EQ(moved(9, -1), 2);
    EXPECT_EQ(texts("select nombre from cs_estadisticas_campos order by orden"), (QStringList{"Peso", "IMC", "Talla"}));
    EXPECT_EQ(moved(1, -1), -1);
    EXPECT_EQ(texts("select consulta from wexporta_cuestionario"), QStringList{"Exportar Anamnesis"});
    EXPECT_EQ(count("s_consultes where consulta = 'EXPORTAR_ZEZOZUDADARUZ'"), 2);
}

TEST_F(QuestionnaireTables, ADropDownFindsItsListByNameAndKeepsANameThisDatabaseLacks)
{
    ListaDesplegable known({.options = &db});
    readItem(known, itemText("ListaDesplegable",
                             {{"Items", QJsonArray{"Leve", "Grave"}}, {"ItemIndex", 1}, {"Opciones", "Intensidad"}}));
    // ItemIndex counts from zero, so 1 picks Grave, whose key in list 3 is 2.
    EXPECT_EQ(known.IdRelacion(), 3);
    EXPECT_EQ(known.IdOpcionMaestra(), 2);
    known.TipoCombo = TRolCombo::Detalle;
    EXPECT_EQ(known.IdOpcionMaestra(), -1);

    // A list renamed since: the key finds it again once the item is read.
    run("update cs_combos_relaciones set nombre = 'Intensidad del dolor' where id_relacion = 3;");
    known.Loaded();
    EXPECT_EQ(known.Opciones(), "Intensidad del dolor");

    ListaDesplegable foreign({.options = &db});
    readItem(foreign,
             itemText("ListaDesplegable", {{"Items", QJsonArray{"Sí", "No"}}, {"Opciones", "De otra clínica"}}));
    // Without a match the key is -1, but name and entries stay as read, so that writing the item
    // loses nothing; the copy read back without any database shows it.
    EXPECT_EQ(foreign.IdRelacion(), -1);
    EXPECT_EQ(foreign.Opciones(), "De otra clínica");
    EXPECT_EQ(foreign.Items(), (QStringList{"Sí", "No"}));
    ListaDesplegable saved({});
    readItem(saved, writeItem(foreign));
    EXPECT_EQ(saved.Opciones(), "De otra clínica");
}
