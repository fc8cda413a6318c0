/*
 * Saves, saves again, copies, deletes and reads back filled-in questionnaires, and compares the
 * database rows with expected text. A page of nine items built in memory gives the answers:
 * answers() turns the items into rows, saveQuestionnaire() writes them under a header, and the
 * tests then query the tables directly. The fixture stops the clock in 2030, because counters
 * depend on the year. The last two groups of tests need no fixture: one restores marks into bare
 * images, the other runs two connections against a server at once.
 */
#include "questionnaires/filling/Instances.h"
#include "Fixtures.h"
#include "platform/base/Clock.h"
#include "questionnaires/items/Container.h"
#include "questionnaires/items/Factory.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/PictureItems.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"
#include "support/FirebirdServer.h"
#include "support/Paths.h"

#include <QSet>

#include <thread>

using namespace questionnaires;
using namespace questionnaires::testing;

namespace {

/// A filled-in anamnesis of model 12: typed answers, a counter, a formula, choices, marks and a container.
class FilledPage : public TablePage {
public:
    // Fields are numbered 1 to 9 without gaps, so in a list sorted by id_campo the row of field n
    // is at index n - 1. The tests index rows that way, and they expect nine rows for a saved
    // page.
    FilledPage()
    {
        named(add(new CuadroTexto({})), "Peso", 1).setText("70");
        named(add(new CuadroTexto({})), "Historia", 2).setDato(Tdato::Contador);
        // A reference in a formula is the model number and an item's name, here Peso of model 12.
        // The saved row keeps this formula text and no computed value.
        named(add(new CuadroTexto({})), "Doble", 3).setFormula("[[12.Peso]*2]");
        named(add(new CuadroMarca({})), "Fumador", 4).setChecked(true);
        auto& list = named(add(new ListaDesplegable({})), "Dolor", 5);
        list.setItems({"Leve", "Grave"});
        list.setCurrentIndex(1);
        auto& image = named(add(new Imagen({})), "Boca", 6);
        image.AnyadirMarca(10, 20);
        image.AnyadirMarca(30, 40);
        auto& group = named(add(new GrupoOpciones({})), "Sexo", 7);
        group.setItems({"H", "M"});
        auto& box = named(add(new Contenedor({})), "Cont1", 8);
        // The text gets the box as its parent because answers() finds an item's container through
        // its parent widget; the row of Notas must carry Cont1.
        auto* inside = new TextoLargo({});
        inside->setParent(&box);
        named(add(inside), "Notas", 9).setPlainText("Alergia\nal polen");
    }

    // Builds one row for each item, the container and the item inside it included.
    std::vector<AnswerRow> answers() const
    {
        std::vector<AnswerRow> rows;
        for (Item* item : items()) {
            // An item lying directly on the page has the page's surface as its parent and counts
            // as having no container, so its container name is empty. Any other parent is reported
            // by its object name.
            QWidget* parent = item->widget().parentWidget();
            rows.push_back(answerOf(*item, parent && parent != &m_surface ? parent->objectName() : QString()));
        }
        return rows;
    }

private:
    // Hands the item back with its own type, so that a setter of that type can follow in the same
    // statement.
    template <typename T>
    static T& named(T& item, const QString& name, int field)
    {
        item.setObjectName(name);
        item.Tag = field;
        return item;
    }
};

class Instances : public DatabaseTest {
protected:
    Instances()
    {
        // The clock says 10:00 while header() is dated 9:30. The first test finds 09:30 in the
        // table, which shows that the header's date is stored and not the current time.
        Clock::set(QDateTime(QDate(2030, 5, 6), QTime(10, 0)));
        run("insert into cs_cuestionaris (id_cuestionari, descripcion, ancho, alto, numpaginas, color) "
            "values (12, 'Anamnesis', 730, 1040, 2, 16777215);");
    }
    // The clock is set for the whole process, so it must be released or later tests would still
    // run in 2030.
    ~Instances() override { Clock::set(std::nullopt); }

    // Instance 0 asks for a new questionnaire, which gets its number while it is saved. A positive
    // number rewrites that questionnaire, which must already exist.
    InstanceHeader header(int instance = 0)
    {
        return {.model = 12,
                .instance = instance,
                .patient = 5,
                .professional = 2,
                .visit = 9,
                .user = 3,
                .date = QDateTime(QDate(2030, 5, 6), QTime(9, 30))};
    }

    /// Saves a new questionnaire and shows its counter, as the page does once it is read again.
    void saveNew()
    {
        // The counter is optional and is read here without a check, which holds because the page
        // has a counter item. Its number goes into the page so that a later save of the same page
        // keeps it.
        const SavedInstance saved = saveQuestionnaire(db, header(), page.answers());
        static_cast<CuadroTexto*>(page.itemNamed("Historia"))->setText(QString::number(*saved.counter));
    }

    // Gives one string per row, its columns parted by bars and a missing value left empty: field 7
    // with no option chosen reads 7|||-1|VALOR_TEXTO_CORTO|TRadioGroup|.
    QStringList answers(int instance)
    {
        return texts("select id_campo, valor_texto_corto, valor_texto_largo, valor_integer, tipo_dato, "
                     "tipo_control, contenedor from cs_encuestas_datos where id_encuesta = :instance order by id_campo",
                     {{"instance", instance}});
    }

    FilledPage page;
};

}  // namespace

TEST_F(Instances, ANewQuestionnaireTakesTheNextNumberAndCounterAndKeepsItsOwnHeader)
{
    EXPECT_EQ(saveQuestionnaire(db, header(), page.answers()).instance, 1);
    const SavedInstance second = saveQuestionnaire(db, header(), page.answers());
    EXPECT_EQ(second.instance, 2);
    EXPECT_EQ(second.counter, 2);
    // A list stores both its text and its place, Grave and 1. An option group without a choice
    // stores -1, the marks are joined as x,y, pairs in the long text, and the counter keeps its
    // number in the integer column beside the word contador.
    EXPECT_EQ(answers(1),
              QStringList({"1|70|||VALOR_TEXTO_CORTO|CuadroTexto|", "2|contador||1|VALOR_TEXTO_CORTO|CuadroTexto|",
                           "3||[[12.Peso]*2]||VALOR_TEXTO_CORTO|CuadroTexto|", "4|1||1|VALOR_TEXTO_CORTO|CuadroMarca|",
                           "5|Grave||1|VALOR_TEXTO_CORTO|ListaDesplegable|",
                           "6||10,20,30,40,||VALOR_TEXTO_CORTO|TImageCheck|", "7|||-1|VALOR_TEXTO_CORTO|TRadioGroup|",
                           "8||||VALOR_TEXTO_CORTO|Contenedor|",
                           "9||Alergia\nal polen||VALOR_TEXTO_LARGO|TextoLargo|Cont1"}));

    // The model changes after both saves. The stored headers must still show the description and
    // size the model had when they were written.
    run("update cs_cuestionaris set descripcion = 'Otra', ancho = 1040, alto = 730;");
    // The ultmodi_usr column is 0 for a new questionnaire; the next test sees it become the user,
    // 3, once one is saved again.
    EXPECT_EQ(texts("select id_encuesta, descripcion, ancho, alto, numpaginas, pacregistre, prfregistre, visregistre, "
                    "usrregistre, ultmodi_usr, fecha from cs_encuestas order by id_encuesta"),
              QStringList({"1|Anamnesis|730|1040|2|5|2|9|3|0|06/05/2030 09:30",
                           "2|Anamnesis|730|1040|2|5|2|9|3|0|06/05/2030 09:30"}));
}

TEST_F(Instances, CountersStartAgainEachYearAndASavedOneKeepsItsNumber)
{
    saveQuestionnaire(db, header(), page.answers());
    // Moves the first questionnaire to the last second of the year before, so that it no longer
    // counts towards 2030 and the next counter is 1 again.
    run("update cs_encuestas set fecha = timestamp '2029-12-31 23:59:59';");
    EXPECT_EQ(saveQuestionnaire(db, header(), page.answers()).counter, 1);

    // For an existing questionnaire the counter comes from the text shown in the item, so 7 is
    // stored and no new number is drawn.
    static_cast<CuadroTexto*>(page.itemNamed("Historia"))->setText("7");
    saveQuestionnaire(db, header(1), page.answers());
    EXPECT_EQ(value("select valor_integer from cs_encuestas_datos where id_encuesta = 1 and id_campo = 2").toInt(), 7);
    EXPECT_EQ(value("select ultmodi_usr from cs_encuestas where id_encuesta = 1").toInt(), 3);

    // A counter text that is not a number makes the save throw, and the 7 stored before must
    // survive.
    static_cast<CuadroTexto*>(page.itemNamed("Historia"))->setText("siete");
    EXPECT_THROW(saveQuestionnaire(db, header(1), page.answers()), Error);
    EXPECT_EQ(value("select valor_integer from cs_encuestas_datos where id_encuesta = 1 and id_campo = 2").toInt(), 7);
}

TEST_F(Instances, SavingAgainRewritesTheAnswersAndAddsItemsThatHadNoRow)
{
    saveNew();
    // Removes the row of field 1 and fills two columns that these answers leave empty. Saving must
    // bring the row back, giving nine again, and clear both columns in the others.
    run("delete from cs_encuestas_datos where id_campo = 1; "
        "update cs_encuestas_datos set valor_real = 1.5, valor_fecha = current_timestamp;");
    static_cast<CuadroMarca*>(page.itemNamed("Fumador"))->setChecked(false);
    saveQuestionnaire(db, header(1), page.answers());
    EXPECT_EQ(count("cs_encuestas_datos"), 9);
    EXPECT_EQ(count("cs_encuestas_datos where valor_real is not null or valor_fecha is not null"), 0);
    // Index 3 is field 4, whose text and integer both turn from 1 to 0.
    EXPECT_EQ(answers(1)[3], "4|0||0|VALOR_TEXTO_CORTO|CuadroMarca|");
}

TEST_F(Instances, SavingAQuestionnaireThatIsGoneOrWhoseModelIsGoneWritesNothing)
{
    EXPECT_THROW(saveQuestionnaire(db, header(4), page.answers()), Error);
    run("delete from cs_cuestionaris;");
    EXPECT_THROW(saveQuestionnaire(db, header(), page.answers()), Error);
    EXPECT_EQ(count("cs_encuestas_datos"), 0);
    // A failed save of a new questionnaire must not leave a reserved number behind either.
    EXPECT_EQ(count("cs_encuestas_numeros"), 0);
}

TEST_F(Instances, EachWriteIsAllOrNothing)
{
    // The three steps build on each other: the first leaves questionnaire 1 behind, the second
    // rewrites it and the third deletes it, so their order matters.
    expectAllOrNothing(db, [&] { saveNew(); });
    expectAllOrNothing(db, [&] { saveQuestionnaire(db, header(1), page.answers()); });
    expectAllOrNothing(db, [&] { EXPECT_TRUE(deleteQuestionnaire(db, 12, 1)); });
    EXPECT_EQ(count("cs_encuestas_datos"), 0);
    // Deleting what is already gone returns false and does not throw.
    EXPECT_FALSE(deleteQuestionnaire(db, 12, 1));
}

TEST_F(Instances, ACopyTakesTheNextNumberAndCounterKeepsItsContainersAndIsUnsigned)
{
    saveNew();
    // Gives the original two values that the copy treats differently: sdoregistre goes back to 0,
    // while fuente is kept.
    run("update cs_encuestas set sdoregistre = 4, fuente = 'F';");
    const int copy = duplicateQuestionnaire(db, 12, 1);
    EXPECT_EQ(copy, 2);
    EXPECT_EQ(texts("select sdoregistre, fuente, pacregistre, descripcion from cs_encuestas where id_encuesta = 2"),
              QStringList{"0|F|5|Anamnesis"});
    // The copy must equal the original except in row 1, the counter, which moves from 1 to 2.
    QStringList expected = answers(1);
    expected[1] = "2|contador||2|VALOR_TEXTO_CORTO|CuadroTexto|";
    EXPECT_EQ(answers(2), expected);
    EXPECT_THROW(duplicateQuestionnaire(db, 12, 7), Error);
    expectAllOrNothing(db, [&] { duplicateQuestionnaire(db, 12, 1); });
}

TEST_F(Instances, StoredAnswersComeBackIntoItemsBuiltFromTheirRows)
{
    saveQuestionnaire(db, header(), page.answers());
    // The list's options change afterwards: the answer is its text, not its place.
    run("update cs_encuestas_datos set propiedades = replace(propiedades, '\"Leve\",', '\"Nueva\",\"Leve\",') "
        "where id_campo = 5;");
    TablePage read;
    std::vector<StoredRow> stored;
    // The order of the columns matters: 0 to 4 fill the StoredRow and 5 to 7 are the answer passed
    // to restoreAnswer().
    const db::Rows rows = db.select("select id_campo, tipo_control, nombre, propiedades, contenedor, "
                                    "valor_texto_corto, valor_texto_largo, valor_integer "
                                    "from cs_encuestas_datos where id_encuesta = 1 order by id_campo");
    for (const db::Row& row : rows)
        stored.push_back(
            {12, row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toBytes(), row[4].toString()});
    const std::vector<Item*> items = createItems(stored, {}, read);
    // The loop pairs items and rows by position, so it must stop here if the sizes differ.
    ASSERT_EQ(items.size(), rows.size());
    for (size_t n = 0; n < items.size(); ++n) {
        read.add(items[n]);
        restoreAnswer(*items[n], rows[n][5], rows[n][6], rows[n][7]);
    }
    EXPECT_EQ(static_cast<CuadroTexto*>(read.itemNamed("Peso"))->text(), "70");
    EXPECT_EQ(static_cast<CuadroTexto*>(read.itemNamed("Historia"))->text(), "1");
    EXPECT_TRUE(static_cast<CuadroMarca*>(read.itemNamed("Fumador"))->isChecked());
    // Grave was stored with place 1. With Nueva put in front, place 1 is Leve and Grave is at 2,
    // so restoring by place would show the wrong answer.
    EXPECT_EQ(static_cast<ListaDesplegable*>(read.itemNamed("Dolor"))->currentText(), "Grave");
    EXPECT_EQ(marksText(*read.itemNamed("Boca")), "10,20,30,40,");
    EXPECT_EQ(static_cast<GrupoOpciones*>(read.itemNamed("Sexo"))->ItemIndex(), -1);
    EXPECT_EQ(read.itemNamed("Notas")->widget().parentWidget(), &read.itemNamed("Cont1")->widget());
    EXPECT_EQ(static_cast<TextoLargo*>(read.itemNamed("Notas"))->toPlainText(), "Alergia\nal polen");

    // A text that the list no longer offers stays shown.
    restoreAnswer(*read.itemNamed("Dolor"), "Retirada", {}, 0);
    EXPECT_EQ(static_cast<ListaDesplegable*>(read.itemNamed("Dolor"))->currentText(), "Retirada");
}

TEST(InstanceMarks, MarksThatDoNotFormWholeGroupsEndTheReading)
{
    ImagenMultiCheck image({});
    // This image reads marks in groups of three. 1,2,3 is whole, 4,5,x is not a number throughout,
    // and 7,8,9 is then not read although it would be valid.
    restoreAnswer(image, {}, "1,2,3,4,5,x,7,8,9,", {});
    EXPECT_EQ(marksText(image), "1,2,3,");
    Imagen single({});
    // Here a mark is a pair, so 1,2 is read and the lone 3 is dropped.
    restoreAnswer(single, {}, "1,2,3", {});
    EXPECT_EQ(marksText(single), "1,2,");
}

TEST(InstanceWorkstations, TwoSavingNewQuestionnairesOfOneModelAtOnceGetNumbersAndCountersOfTheirOwn)
{
    FirebirdServer server;
    const db::Login login = server.serve(buildPath("clinics/small.fdb"));
    db::Connection db(login);
    db.execute("insert into cs_cuestionaris (id_cuestionari, descripcion) values (9012, 'Anamnesis')");
    FilledPage page;
    // The rows are made once on the main thread, because Qt widgets may not be used from other
    // threads. The workers only read them.
    const std::vector<AnswerRow> rows = page.answers();
    // Each station writes to its own slot, so the threads need no lock. The slots are read after
    // both threads have been joined.
    QList<int> numbers[2];
    QList<int> counters[2];
    std::vector<std::string> failures(2);
    std::vector<std::thread> workstations;
    for (int station = 0; station < 2; ++station) {
        workstations.emplace_back([&, station] {
            // An exception leaving a std::thread would end the whole process, so its text is kept
            // and checked after the join.
            try {
                // Each thread opens its own connection, as two workstations would, so the saves
                // really compete in the server.
                db::Connection own(login);
                for (int n = 0; n < 15; ++n) {
                    const SavedInstance saved = saveQuestionnaire(
                        own, {.model = 9012, .patient = 1, .user = station, .date = QDateTime::currentDateTime()},
                        rows);
                    numbers[station] << saved.instance;
                    // A missing counter is recorded as 0, and repeated zeros would shrink the set
                    // below 30.
                    counters[station] << saved.counter.value_or(0);
                }
            } catch (const std::exception& error) {
                failures[size_t(station)] = error.what();
            }
        });
    }
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_THAT(failures, ::testing::Each(::testing::IsEmpty()));
    const QList<int> all = numbers[0] + numbers[1];
    const QList<int> allCounters = counters[0] + counters[1];
    // Two stations with 15 saves each must give 30 different values; one number handed out twice
    // would leave 29 in the set.
    EXPECT_EQ(QSet<int>(all.begin(), all.end()).size(), 30);
    EXPECT_EQ(QSet<int>(allCounters.begin(), allCounters.end()).size(), 30);
    EXPECT_EQ(db.selectValue("select count(*) from cs_encuestas_datos where id_cuestionari = 9012").toInt(), 30 * 9);
}
