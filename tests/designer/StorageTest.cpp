#include "Designer.h"

#include "designer/storage/Definitions.h"
#include "platform/base/IniFile.h"
#include "questionnaires/items/Factory.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <thread>

using namespace designer;
using questionnaires::Item;
using questionnaires::StoredRow;

namespace {

class Storage : public Designer {
protected:
    /// A questionnaire of two pages: a label, two boxes, a check box, a container holding three items.
    void drawSample(int number)
    {
        startNew(number);
        add("Etiqueta", 0, {20, 20}, "Titulo");
        add("CuadroTexto", 0, {20, 60}, "Peso");
        add("CuadroTexto", 0, {20, 100}, "Talla");
        add("CuadroMarca", 0, {20, 140}, "Fumador");
        Item* box = add("Contenedor", 0, {10, 1100}, "Habitos");
        const int inside = page().containerOf(box);
        add("CuadroTexto", inside, {10, 30}, "Cigarrillos");
        add("CuadroMarca", inside, {10, 60}, "Alcohol");
        add("TextoLargo", inside, {200, 30}, "Notas");
    }
    void saveNew()
    {
        const auto rows = page().rowsToStore();
        storeNew(DMArxius.FIBDades(), page().header(), rows);
        page().markSaved();
    }
};

}  // namespace

TEST_F(Storage, ANewQuestionnaireIsStoredWholeAndReadBackAsItWas)
{
    drawSample(7);
    saveNew();
    EXPECT_EQ(texts("select descripcion, ancho, alto, numpaginas, tipo, vincular_visita, modregistre, modificable "
                    "from cs_cuestionaris"),
              QStringList{"Anamnesi|730|1040|2|0|1|0|1"});
    EXPECT_EQ(storedRows(7),
              (QStringList{"1|Titulo|Etiqueta||", "2|Peso|CuadroTexto|VALOR_TEXTO_CORTO|",
                           "3|Talla|CuadroTexto|VALOR_TEXTO_CORTO|", "4|Fumador|CuadroMarca|VALOR_TEXTO_CORTO|",
                           "5|Habitos|Contenedor||", "6|Cigarrillos|CuadroTexto|VALOR_TEXTO_CORTO|Habitos",
                           "7|Alcohol|CuadroMarca|VALOR_TEXTO_CORTO|Habitos",
                           "8|Notas|TextoLargo|VALOR_TEXTO_LARGO|Habitos"}));
    EXPECT_EQ(storedProperty(7, "Habitos", "Top").toInt(), 1100) << "page positions, whatever the scrolling";

    // Read again, the page writes the same texts; one deleted and one added keep the others' numbers.
    const PageState before = page().state();
    window->open(7);
    const PageState after = page().state();
    ASSERT_EQ(after.rows.size(), before.rows.size());
    EXPECT_TRUE(after.header == before.header);
    for (size_t at = 0; at < after.rows.size(); ++at)
        EXPECT_EQ(after.rows[at].name + QString::fromUtf8(after.rows[at].text),
                  before.rows[at].name + QString::fromUtf8(before.rows[at].text));
    EXPECT_FALSE(window->modified());
    page().selectItem(page().itemNamed("Talla"));
    page().deleteSelection();
    add("ListaDesplegable", 0, {300, 60}, "Dieta");
    EXPECT_TRUE(window->modified());
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(window->modified());
    EXPECT_EQ(value("select list(id_campo || nombre, ',') from (select id_campo, nombre from cs_cuestionaris_campos "
                    "where id_cuestionari = 7 order by id_campo)")
                  .toString(),
              "1Titulo,2Peso,4Fumador,5Habitos,6Cigarrillos,7Alcohol,8Notas,9Dieta");
}

TEST_F(Storage, TheQuestionnairesTypeDecidesWhatItsItemsTakeOnceReadAndSavingStoresTheSameRows)
{
    // type, whether the read box takes typing in the trial, whether the check box and the picture are enabled
    const struct {
        int type;
        bool typing, choosing;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const int number = 20 + c.type;
        startNew(number);
        add("Etiqueta", 0, {20, 20}, "Titulo");
        add("CuadroTexto", 0, {20, 60}, "Peso");
        add("CuadroMarca", 0, {20, 100}, "Fumador");
        add("Imagen", 0, {20, 140}, "Boca");
        Item* off = add("CuadroMarca", 0, {20, 300}, "Apagado");
        page().changeItem(off, [&] { off->setItemEnabled(false); });
        Header header = page().header();
        header.type = c.type;
        header.module = 1;
        page().setHeader(header);
        saveNew();
        const QStringList stored = texts("select nombre || ':' || propiedades from cs_cuestionaris_campos "
                                         "where id_cuestionari = :id order by id_campo",
                                         {{"id", number}});

        window->open(number);
        EXPECT_TRUE(page().itemNamed("Titulo")->widget().isEnabled());
        EXPECT_EQ(page().itemNamed("Fumador")->widget().isEnabled(), c.choosing);
        EXPECT_EQ(page().itemNamed("Boca")->widget().isEnabled(), c.choosing);
        EXPECT_FALSE(page().itemNamed("Apagado")->widget().isEnabled()) << "stored disabled stays disabled";
        EXPECT_TRUE(page().itemNamed("Fumador")->Enabled()) << "the stored value is the one read";
        click(*window, "sbtRun");
        auto& edit = dynamic_cast<QLineEdit&>(page().itemNamed("Peso")->widget());
        edit.setFocus();
        QTest::keyClicks(&edit, "72");
        click(*window, "sbtRun");
        EXPECT_EQ(edit.text(), c.typing ? "72" : "");
        EXPECT_FALSE(edit.isReadOnly());
        if (c.typing)
            surface().undo();
        EXPECT_FALSE(window->modified());

        ASSERT_TRUE(window->save());
        EXPECT_EQ(texts("select nombre || ':' || propiedades from cs_cuestionaris_campos where id_cuestionari = :id "
                        "order by id_campo",
                        {{"id", number}}),
                  stored);
        // Undo builds an item again as it was read.
        Item* box = page().itemNamed("Fumador");
        page().changeItem(box, [&] { box->setHint("x"); });
        surface().undo();
        EXPECT_EQ(page().itemNamed("Fumador")->widget().isEnabled(), c.choosing);
    }
}

TEST_F(Storage, EverySaveIsAllOrNothing)
{
    drawSample(7);
    db::Connection& designer = DMArxius.FIBDades();
    const auto rows = page().rowsToStore();
    expectAllOrNothing(designer, [&] { storeNew(designer, page().header(), rows); });
    EXPECT_EQ(storedRows(7).size(), 8);

    Header changed = page().header();
    changed.description = "Anamnesi nova";
    auto fewer = rows;
    fewer.pop_back();
    expectAllOrNothing(designer, [&] { storeExisting(designer, changed, fewer); });
    EXPECT_EQ(storedRows(7).size(), 7);
    EXPECT_EQ(value("select descripcion from cs_cuestionaris where id_cuestionari = 7").toString(), "Anamnesi nova");
    expectAllOrNothing(designer, [&] { deleteQuestionnaire(designer, 7); });
    EXPECT_EQ(count("cs_cuestionaris_campos"), 0);
}

TEST_F(Storage, AFailedSaveSaysSoAndKeepsTheEditsAsModified)
{
    drawSample(7);
    db::Connection& designer = DMArxius.FIBDades();
    // The third row's insert fails: nothing is stored, the log names it, and the page stays as it was.
    designer.failStatement(5);
    expectMessage("Se ha detectado 1 error al guardar el cuestionario");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(count("cs_cuestionaris"), 0);
    EXPECT_TRUE(window->modified());
    EXPECT_TRUE(window->isNew());
    const IniFile log(errorLogPath());
    ASSERT_EQ(log.entries("GRABANUEVO").size(), 1);
    EXPECT_TRUE(log.entries("GRABANUEVO").first().second.startsWith("2 ")) << "its place on the page";

    // Closing asks, and a save that fails again keeps it open.
    designer.failStatement(3);
    expectQuestion("¿Desea guardar los cambios?", Answer::No);
    expectMessage("error al guardar");
    EXPECT_FALSE(window->closeQuestionnaire());
    EXPECT_TRUE(page().isOpen());
    expectQuestion("¿Desea guardar los cambios?", Answer::No);
    EXPECT_TRUE(window->closeQuestionnaire());
    EXPECT_EQ(count("cs_cuestionaris"), 1);
}

TEST_F(Storage, ANumberTakenMeanwhileIsRefusedAndAnotherStoresIt)
{
    drawSample(7);
    run("insert into cs_cuestionaris (id_cuestionari, descripcion) values (7, 'De otro puesto');");
    expectMessage("El número de cuestionario 7 ya existe");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(count("cs_cuestionaris_campos"), 0);
    EXPECT_TRUE(window->modified());

    // Never stored, its number may change.
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_TRUE(isEnabled(dialog, "SEID"));
        type(dialog, "SEID", "8");
        click(dialog, "BAceptar");
    });
    window->properties();
    EXPECT_TRUE(window->save());
    EXPECT_EQ(storedRows(8).size(), 8);
    EXPECT_EQ(value("select descripcion from cs_cuestionaris where id_cuestionari = 7").toString(), "De otro puesto");
}

TEST_F(Storage, ARowTheReaderRefusesOpensNothingAndNamesIt)
{
    drawSample(7);
    saveNew();
    run("update cs_cuestionaris_campos set propiedades = '{\"item\": 1, \"class\": \"CuadroTexto\"' "
        "where id_cuestionari = 7 and id_campo = 3;");
    expectMessage("campo 3");
    window->open(7);
    EXPECT_FALSE(page().isOpen());
    EXPECT_TRUE(page().items().isEmpty());
    EXPECT_EQ(storedRows(7).size(), 8) << "nothing is deleted";
}

TEST_F(Storage, ACopyNamesItsOwnFields)
{
    const auto row = [](const QString& name, const QJsonObject& properties) {
        return StoredRow{
            12, 1, "CuadroTexto", name,
            QJsonDocument(
                QJsonObject{{"item", 1}, {"class", "CuadroTexto"}, {"name", name}, {"properties", properties}})
                .toJson(QJsonDocument::Compact)};
    };
    const auto rows = copiedRows({row("IMC", {{"Formula", "[[12.Peso]/([12.Talla]^2)]"},
                                              {"Hint", "25 Formula: [[12.Peso]/([12.Talla]^2)]"},
                                              {"Text", "[[12.Peso]/([12.Talla]^2)]"}}),
                                  row("Nota", {{"Text", "[12.Peso] es el peso"}}),
                                  row("Chart", {{"Serie1", QJsonObject{{"DatosY", "[12.Peso];[3.Peso]"}}}})},
                                 12, 40);
    const auto properties = [&](size_t at) { return QJsonDocument::fromJson(rows[at].text)["properties"].toObject(); };
    EXPECT_EQ(properties(0)["Formula"].toString(), "[[40.Peso]/([40.Talla]^2)]");
    EXPECT_EQ(properties(0)["Hint"].toString(), "25 Formula: [[40.Peso]/([40.Talla]^2)]");
    EXPECT_EQ(properties(0)["Text"].toString(), "[[40.Peso]/([40.Talla]^2)]");
    EXPECT_EQ(properties(1)["Text"].toString(), "[12.Peso] es el peso") << "a plain text stays as it is";
    EXPECT_EQ(properties(2)["Serie1"].toObject()["DatosY"].toString(), "[40.Peso];[3.Peso]");
    EXPECT_EQ(rows[0].questionnaire, 40);
}

TEST_F(Storage, AReaderSeesTheOldDesignOrTheNewNeverAMixture)
{
    drawSample(7);
    saveNew();
    const auto rows = page().rowsToStore();
    std::atomic<bool> done = false;
    std::thread writer([&] {
        db::Connection other(login);
        for (int round = 0; round < 40; ++round) {
            Header header = page().header();
            header.description = QString("Ronda %1").arg(round);
            auto written = rows;
            written.resize(round % 2 ? rows.size() : 3);
            storeExisting(other, header, written);
        }
        done = true;
    });
    int reads = 0;
    while (!done || reads < 1000) {
        const Definition definition = readDefinition(db, 7);
        const int round =
            definition.header.description.startsWith("Ronda ") ? definition.header.description.mid(6).toInt() : 1;
        ASSERT_EQ(definition.rows.size(), round % 2 ? rows.size() : 3) << definition.header.description.toStdString();
        ++reads;
    }
    writer.join();
}

TEST_F(Storage, TwoWorkstationsSavingOneQuestionnaireEachStoreItWholeAndTheLastWins)
{
    drawSample(7);
    saveNew();
    const auto rows = page().rowsToStore();
    const auto save = [&](const QString& who, size_t kept) {
        db::Connection connection(login);
        for (int round = 0; round < 15; ++round) {
            Header header = page().header();
            header.description = QString("%1 %2").arg(who).arg(round);
            auto written = rows;
            written.resize(kept);
            storeExisting(connection, header, written);
        }
    };
    // A save that gives up fails the test, from either thread.
    const auto saving = [&](const QString& who, size_t kept) {
        try {
            save(who, kept);
        } catch (const std::exception& error) {
            ADD_FAILURE() << who.toStdString() << ": " << error.what();
        }
    };
    std::thread other([&] { saving("Recepción", 3); });
    saving("Consulta", rows.size());
    other.join();
    const Definition stored = readDefinition(db, 7);
    EXPECT_EQ(stored.rows.size(), stored.header.description.startsWith("Recepción") ? 3 : rows.size());
    EXPECT_TRUE(stored.header.description.endsWith(" 14")) << "each one's last save is whole";
}
