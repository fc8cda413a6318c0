/*
 * Drives the designer's dialogs as a user would and checks what they return, what reaches the
 * database and what the page shows afterwards. Answers are prepared first, with onDialog,
 * expectQuestion or expectMessage, because the call that opens a modal window returns after that
 * window has closed. When one call opens several windows, their answers are prepared in the order
 * they appear. The numbers expected follow from the rows each test stores in a clinic that starts
 * empty.
 */
#include "Designer.h"

#include "designer/dialogs/Editors.h"
#include "designer/dialogs/UFNouCuestionari.h"
#include "designer/options/OptionLists.h"
#include "designer/options/UFOpciones.h"
#include "platform/base/Files.h"
#include "questionnaires/filling/Page.h"
#include "questionnaires/items/ChartItem.h"
#include "questionnaires/items/TextItems.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <thread>

using namespace designer;

namespace {

using Dialogs = Designer;

}  // namespace

TEST_F(Dialogs, TheHeaderProposesTheNextNumberAndLinksOnlyASpecialitysQuestionnaire)
{
    Header header;
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "SEID"), "1");
        EXPECT_FALSE(isShown(dialog, "CBModulo"));
        type(dialog, "ENombre", "Anamnesi");
        click(dialog, "RBApaisado");
        type(dialog, "SEPaginas", "3");
        click(dialog, "BAceptar");
    });
    // The last argument tells a blank start from a copy: with false the form starts empty, with
    // true, further down, the given header supplies the name and the page count.
    ASSERT_TRUE(TFNouCuestionari::Nuevo(db, header, false));
    EXPECT_EQ(header.number, 1);
    EXPECT_EQ(header.description, "Anamnesi");
    EXPECT_TRUE(header.landscape());
    // No width is typed in the dialog; choosing landscape is enough to give 1040.
    EXPECT_EQ(header.width, 1040);
    EXPECT_EQ(header.pages, 3);
    EXPECT_TRUE(header.notLinked) << "a general questionnaire is never linked";
    EXPECT_EQ(header.module, 0);

    // The proposal follows the highest stored number, 41 + 1 = 42, and does not fill the gaps
    // below it.
    run("insert into cs_cuestionaris (id_cuestionari, descripcion) values (41, 'Otro');");
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "SEID"), "42");
        EXPECT_EQ(textOf(dialog, "ENombre"), "Copia de Anamnesi");
        click(dialog, "BAceptar");
    });
    // Nothing in the prepared answer touches SEPaginas, so the 3 pages checked afterwards can only
    // come from this header.
    Header copy = header;
    ASSERT_TRUE(TFNouCuestionari::Nuevo(db, copy, true));
    EXPECT_EQ(copy.number, 42);
    EXPECT_EQ(copy.pages, 3);

    // Properties keep the number of a stored questionnaire.
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "SEID"));
        click(dialog, "BCancelar");
    });
    // The last argument marks the questionnaire as already stored, which is what disables the
    // number field; cancelling makes the call return false.
    EXPECT_FALSE(TFNouCuestionari::Modificar(db, copy, true));
}

TEST_F(Dialogs, TheHiddenLinkBoxCarriesASpecialitysLinkToTheVisit)
{
    // Prepares the answer to one dialog. shownTicked is what the hidden box must hold on opening;
    // tick, when given, replaces it before accepting, and an empty optional leaves it as found.
    // The inner lambda copies both values because it runs after this one has returned.
    const auto answer = [this](bool shownTicked, std::optional<bool> tick) {
        onDialog("FNouCuestionari", [=](QDialog& dialog) {
            auto& box = find<QCheckBox>(dialog, "CBGenerico");
            EXPECT_FALSE(isShown(dialog, "CBGenerico"));
            EXPECT_EQ(box.text(), "Vinculado a la visita del paciente");
            EXPECT_EQ(box.isChecked(), shownTicked);
            if (textOf(dialog, "ENombre").isEmpty())
                type(dialog, "ENombre", "Ortodoncia");
            // RGTipo1 makes it a speciality's questionnaire; a general one would come back as not
            // linked.
            click(dialog, "RGTipo1");
            if (tick)
                box.setChecked(*tick);
            click(dialog, "BAceptar");
        });
    };
    Header header;
    answer(true, {});
    ASSERT_TRUE(TFNouCuestionari::Nuevo(db, header, false));
    // The field is the negation of the box: it opens ticked and is left so, which gives notLinked
    // = false.
    EXPECT_FALSE(header.notLinked) << "a new one is linked";
    EXPECT_EQ(header.module, 1);

    // The box opens ticked because notLinked is false, and is then cleared, so notLinked becomes
    // true and the next opening must show it clear.
    answer(true, false);
    ASSERT_TRUE(TFNouCuestionari::Modificar(db, header, true));
    EXPECT_TRUE(header.notLinked) << "what the box holds is returned";
    // The box is not touched in this answer, so the clear state has to come from the copied header
    // and not from the ticked default of a new questionnaire.
    answer(false, {});
    Header copy = header;
    ASSERT_TRUE(TFNouCuestionari::Nuevo(db, copy, true));
    EXPECT_TRUE(copy.notLinked) << "a copy keeps the link as it was";
    answer(false, true);
    ASSERT_TRUE(TFNouCuestionari::Modificar(db, copy, true));
    EXPECT_FALSE(copy.notLinked);
}

TEST_F(Dialogs, OptionListsTakeTheNextKeyEvenWhenTwoWorkstationsAddAtOnce)
{
    db::Connection& here = DMArxius.FIBDades();
    const int list = options::addList(here, "Dietas");
    EXPECT_EQ(list, 1);
    // Keys are returned by the call and count from 1 within their parent: options within a list,
    // details within an option. The last argument is not the key and may repeat, as both loops
    // below pass 0 to 19.
    EXPECT_EQ(options::addMaster(here, list, "Vegetariana", 1), 1);
    EXPECT_EQ(options::addDetail(here, list, 1, "Ovolacto", 1), 1);
    EXPECT_EQ(options::addDetail(here, list, 1, "Vegana", 2), 2);
    EXPECT_EQ(options::addMaster(here, options::addList(here, "Tabaco"), "Fumador", 1), 1) << "by list";
    EXPECT_THROW(options::addList(here, "Dietas"), Error) << "a name a list has";
    EXPECT_THROW(options::addMaster(here, list, "Vegetariana", 3), Error);

    // Two workstations adding lists and options at once: every one is kept.
    std::thread other([&] {
        // The thread opens a connection of its own, as another workstation would, instead of
        // sharing the one the main loop is using.
        db::Connection there(login);
        for (int n = 0; n < 20; ++n) {
            // The names differ between the two loops (Otro and Allí here, Aquí there) because a
            // repeated name is refused; what the loops compete for is the next key.
            options::addList(there, QString("Otro %1").arg(n));
            options::addMaster(there, list, QString("Allí %1").arg(n), n);
        }
    });
    for (int n = 0; n < 20; ++n) {
        options::addList(here, QString("Aquí %1").arg(n));
        options::addMaster(here, list, QString("Aquí %1").arg(n), n);
    }
    // The counts below have to wait for the thread to end, or its last rows could still be
    // missing.
    other.join();
    // Dietas and Tabaco plus 20 from each loop make 42 lists; Vegetariana plus 20 from each loop
    // make 41 options in list 1. The two refused additions left no row.
    EXPECT_EQ(count("cs_combos_relaciones"), 42);
    EXPECT_EQ(count("cs_opciones_maestras where id_relacion = 1"), 41);

    // Deleting a list takes its options with it.
    options::deleteList(here, list);
    // The query fixes id_relacion at 1 because Dietas was the first list; Fumador belongs to the
    // other list and is not counted.
    EXPECT_EQ(count("cs_opciones_maestras where id_relacion = 1"), 0);
    // Both details hung from option 1 of the deleted list, so the whole table must be empty.
    EXPECT_EQ(count("cs_opciones_detalle"), 0);
}

TEST_F(Dialogs, TheOptionEditorWritesEachRowAndThePickerReturnsTheListChosen)
{
    // Stored before the editor is built, so that the picker later has two rows to choose from:
    // Alergias at row 0 and Dietas at row 1.
    options::addList(DMArxius.FIBDades(), "Alergias");
    TFGestioItemsCombo editor(DMArxius.FIBDades());
    type(editor, "ENombreRelacion", "Dietas");
    click(editor, "BNuevo1");
    // The new list becomes the current one. The option added next goes under it and the detail
    // under that option, which the join below confirms from the stored rows.
    EXPECT_EQ(editor.listsView()->currentItem()->text(), "Dietas");
    type(editor, "ETituloMaestro", "Vegetariana");
    click(editor, "BNuevo2");
    type(editor, "ETituloDetalle", "Vegana");
    click(editor, "BNuevo3");
    EXPECT_EQ(texts("select r.nombre, m.titulo, d.titulo from cs_opciones_detalle d join cs_opciones_maestras m "
                    "on m.id_relacion = d.id_relacion and m.id_opcion_maestra = d.id_opcion_maestra join "
                    "cs_combos_relaciones r on r.id_relacion = d.id_relacion"),
              QStringList{"Dietas|Vegetariana|Vegana"});

    onDialog("FOpciones", [](QDialog& picker) {
        auto& lists = find<QListWidget>(picker, "DBGrid1");
        EXPECT_EQ(lists.currentItem()->text(), "Alergias");
        // The row is moved before cancelling, so getting "Alergias" back shows that the choice was
        // discarded and not merely left alone.
        lists.setCurrentRow(1);
        click(picker, "BitBtn2");
    });
    EXPECT_EQ(TFOpciones::Mostrar(DMArxius.FIBDades(), "Alergias"), "Alergias") << "cancelled, it stays";
    onDialog("FOpciones", [](QDialog& picker) {
        find<QListWidget>(picker, "DBGrid1").setCurrentRow(1);
        click(picker, "BitBtn1");
    });
    EXPECT_EQ(TFOpciones::Mostrar(DMArxius.FIBDades(), "Alergias"), "Dietas");
}

TEST_F(Dialogs, ADesignOpensInAmbrelasFrameAndItsFormulaComputes)
{
    startNew(12, "Antropometría", 1);
    add("CuadroTexto", 0, {20, 20}, "Peso");
    add("CuadroTexto", 0, {20, 50}, "Talla");
    questionnaires::Item* index = add("CuadroTexto", 0, {20, 80}, "IMC");
    page().changeItem(index, [&] {
        auto& box = dynamic_cast<questionnaires::CuadroTexto&>(*index);
        box.setDato(questionnaires::Tdato(25));
        box.setFormula("[[12.Peso]/([12.Talla]*[12.Talla])]");
        // The hint is given the same form that the formula builder writes: the Tdato number, then
        // the formula.
        box.setHint("25 Formula: " + box.Formula());
    });
    ASSERT_TRUE(window->save());

    // This is the page used for filling in, not the designer's, so it works from what save()
    // stored; without that save it would have no model 12 to load.
    questionnaires::QuestionnairePage filled(db);
    filled.loadModel(12, QDateTime(QDate(2030, 5, 6), QTime(9, 30)));
    filled.setEditing(true);
    dynamic_cast<QLineEdit&>(filled.itemNamed("Peso")->widget()).setText("80");
    dynamic_cast<QLineEdit&>(filled.itemNamed("Talla")->widget()).setText("2");
    settle();
    // 80 / (2 * 2) = 20.
    EXPECT_EQ(dynamic_cast<QLineEdit&>(filled.itemNamed("IMC")->widget()).text(), "20");
}

TEST_F(Dialogs, SaveAsStoresACopyWithItsOwnReferencesAndAFailedOneKeepsThePage)
{
    startNew(12, "Antropometría", 1);
    add("CuadroTexto", 0, {20, 20}, "Peso");
    questionnaires::Item* index = add("CuadroTexto", 0, {20, 80}, "Doble");
    page().changeItem(index, [&] {
        auto& box = dynamic_cast<questionnaires::CuadroTexto&>(*index);
        box.setDato(questionnaires::Tdato(25));
        box.setFormula("[[12.Peso]*2]");
    });
    ASSERT_TRUE(window->save());

    // A copy whose number another workstation takes meanwhile: nothing is stored, the page stays as it was.
    add("Etiqueta", 0, {300, 20}, "Nota");
    onDialog("FNouCuestionari", [this](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ENombre"), "Copia de Antropometría");
        // The dialog has already proposed 13 when this row appears, so the number is free when
        // shown and taken by the time the copy is stored.
        run("insert into cs_cuestionaris (id_cuestionari, descripcion) values (13, 'De otro puesto');");
        click(dialog, "BAceptar");
    });
    expectMessage("El número de cuestionario 13 ya existe");
    window->saveAs();
    EXPECT_EQ(page().header().number, 12);
    EXPECT_TRUE(window->modified());
    EXPECT_TRUE(page().itemNamed("Nota"));

    onDialog("FNouCuestionari", [](QDialog& dialog) {
        // 12 is the original and 13 now belongs to the row inserted above, so 14 is next.
        EXPECT_EQ(textOf(dialog, "SEID"), "14");
        click(dialog, "BAceptar");
    });
    window->saveAs();
    EXPECT_EQ(page().header().number, 14);
    EXPECT_EQ(page().header().description, "Copia de Antropometría");
    EXPECT_FALSE(window->modified());
    // References to the questionnaire's own number are rewritten in the copy, 12 to 14.
    EXPECT_EQ(storedProperty(14, "Doble", "Formula").toString(), "[[14.Peso]*2]");
    EXPECT_EQ(storedProperty(12, "Doble", "Formula").toString(), "[[12.Peso]*2]") << "the original stays";
    // Nota was added after the last save of 12, so the original keeps its two rows and the copy
    // has those two and Nota.
    EXPECT_EQ(storedRows(12).size(), 2);
    EXPECT_EQ(storedRows(14).size(), 3);
}

TEST_F(Dialogs, OpeningOrStartingAnotherAsksAboutAModifiedDesign)
{
    startNew(12, "Antropometría", 1);
    add("CuadroTexto", 0, {20, 20}, "Peso");
    expectQuestion("¿Desea guardar los cambios?", Answer::Third);
    window->command("sbtSource")->trigger();
    EXPECT_TRUE(page().itemNamed("Peso")) << "cancelled, the design stays";

    // Its buttons are No, OK and Cancelar: the second saves.
    expectQuestion("¿Desea guardar los cambios?", Answer::No);
    // Saving happens between the question and this dialog, so 12 is already stored when the next
    // number is worked out.
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "SEID"), "13") << "the one just stored is taken";
        click(dialog, "BCancelar");
    });
    window->command("sbtSource")->trigger();
    // Cancelling the new questionnaire does not take back the save made just before it.
    EXPECT_EQ(storedRows(12).size(), 1);
}

TEST_F(Dialogs, TheChartEditorMakesTheSeriesThatTheChartPlots)
{
    startNew(12, "Evolución", 1);
    questionnaires::Item* chart = add("Grafico", 0, {20, 20}, "Peso");
    onDialog("FEditorGrafico", [](QDialog& dialog) {
        click(dialog, "BNuevaSerie");
        type(dialog, "EDatosX", "1;2;3");
        type(dialog, "EDatosY", "70;72;71");
        type(dialog, "ETitulo", "Peso en kg");
        choose(dialog, "CBLeyenda", "Abajo");
        click(dialog, "BAceptar");
    });
    // The chart just placed is still the selected item, so edit() opens its editor; after the
    // reopening below it has to be selected first.
    window->edit();
    auto& plot = dynamic_cast<questionnaires::Grafico&>(*chart);
    ASSERT_EQ(plot.Series().size(), 1);
    EXPECT_EQ(plot.Serie1().Serie, "Serie1");
    // The two lists are paired by position, giving the points (1, 70), (2, 72) and (3, 71).
    EXPECT_EQ(plot.plotted("Serie1").size(), 3);
    EXPECT_EQ(plot.chart()->title(), "Peso en kg");
    EXPECT_TRUE(plot.chart()->legend()->isVisible());
    EXPECT_EQ(plot.chart()->legend()->alignment(), Qt::AlignBottom);

    surface().undo();
    // Looked up again by name, so that the check does not depend on the same item object surviving
    // the undo.
    EXPECT_TRUE(dynamic_cast<questionnaires::Grafico&>(*page().itemNamed("Peso")).Series().isEmpty());
    // Brings the series, title and legend back, which the save below has to contain.
    surface().redo();

    // Stored and read back, and shown again by the editor; a hidden legend is the default and is not written.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(storedProperty(12, "Peso", "Title").toString(), "Peso en kg");
    EXPECT_EQ(storedProperty(12, "Peso", "Legend").toString(), "Bottom");
    window->open(12);
    onDialog("FEditorGrafico", [](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ETitulo"), "Peso en kg");
        EXPECT_EQ(textOf(dialog, "CBLeyenda"), "Abajo");
        choose(dialog, "CBLeyenda", "Sin leyenda");
        click(dialog, "BAceptar");
    });
    page().selectItem(page().itemNamed("Peso"));
    window->edit();
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(storedProperty(12, "Peso", "Legend").isNull());
    EXPECT_FALSE(dynamic_cast<questionnaires::Grafico&>(*page().itemNamed("Peso")).chart()->legend()->isVisible());
}

TEST_F(Dialogs, DeletingTheOpenQuestionnaireEmptiesThePageAndClosingAsksAboutChanges)
{
    showWindow(*window);
    startNew(12, "Antropometría", 1);
    add("CuadroTexto", 0, {20, 20}, "Peso");
    ASSERT_TRUE(window->save());

    add("CuadroTexto", 0, {20, 60}, "Talla");
    expectQuestion("¿Desea guardar los cambios?", Answer::Third);
    // The third button cancels the closing itself, so the window stays open and its exit button
    // must not be left pressed.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->command("SBSalir")->isChecked());

    onDialog("FEscogeForm", [](QDialog& chooser) {
        auto& tree = find<QTreeWidget>(chooser, "dxDBTreeView2");
        const auto found = tree.findItems("Antropometría", Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree.setCurrentItem(found.first());
        click(chooser, "dxButton1");
    });
    expectQuestion("¿Está Seguro de querer borrar el cuestionario Antropometría?", Answer::Yes);
    window->command("SpeedButton1")->trigger();
    EXPECT_EQ(count("cs_cuestionaris"), 0);
    EXPECT_EQ(count("cs_cuestionaris_campos"), 0);
    // The deleted questionnaire was the open one, so the page is emptied together with the unsaved
    // Talla. The close below therefore has no question prepared for it.
    EXPECT_FALSE(page().isOpen());
    EXPECT_TRUE(page().items().isEmpty());
    EXPECT_TRUE(window->close()) << "nothing left to ask about";
}

TEST_F(Dialogs, PropertiesChangeTheHeaderAsOneStepThatCounts)
{
    startNew(12, "Antropometría", 1);
    ASSERT_TRUE(window->save());
    onDialog("FNouCuestionari", [](QDialog& dialog) {
        EXPECT_FALSE(isEnabled(dialog, "SEID")) << "stored, its number stays";
        click(dialog, "RBApaisado");
        type(dialog, "SEPaginas", "3");
        click(dialog, "BAceptar");
    });
    window->properties();
    EXPECT_EQ(page().header().pages, 3);
    EXPECT_TRUE(page().header().landscape());
    // The pages are stacked on one surface: its height is 3 * 730 = 2190, while the stored alto
    // stays at 730, the height of a single page.
    EXPECT_EQ(page().surface()->size(), QSize(1040, 3 * 730));
    EXPECT_TRUE(page().surface()->findChild<QWidget*>("PSeparador3"));
    EXPECT_TRUE(window->modified());
    ASSERT_TRUE(window->save());
    EXPECT_EQ(texts("select ancho, alto, numpaginas from cs_cuestionaris"), QStringList{"1040|730|3"});
    // A single undo takes back the orientation and the page count together, because the dialog's
    // changes were recorded as one step.
    surface().undo();
    EXPECT_EQ(page().header().pages, 1);
    EXPECT_FALSE(page().surface()->findChild<QWidget*>("PSeparador2"));
    // The saved state is now the one with three pages, so stepping back to one page counts as a
    // change again.
    EXPECT_TRUE(window->modified());
}

TEST_F(Dialogs, TheFileDialogsShowTheirFiltersByDescriptionWhateverTheCaseOfTheNames)
{
    const QString folder = QDir::temp().filePath("designer-filters");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    writeFile(folder + "/notas.txt", "Primera\nSegunda");
    const auto answer = [&](const QStringList& filters, const QString& name) {
        // Copies the filters, the name and the folder, since the arguments of the outer lambda are
        // gone by the time the dialog opens.
        onDialog("FileDialog", [=](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(files.nameFilters(), filters);
            EXPECT_TRUE(files.testOption(QFileDialog::HideNameFilterDetails));
            files.setDirectory(folder);
            files.findChild<QLineEdit*>("fileNameEdit")->setText(name);
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base still runs the file dialog's own version.
            static_cast<QDialog&>(files).accept();
        });
    };

    TFCaptionLabel editor("antes");
    // Qt takes the patterns from the last parentheses, separated by spaces; the first pair is part
    // of the description, which stays visible when the details are hidden.
    answer({"Text files (*.TXT) (*.TXT)", "Config files (*.SYS;*.INI) (*.SYS *.INI)", "Batch files (*.BAT) (*.BAT)",
            "All files (*.*) (*)"},
           "notas.txt");
    click(editor, "LoadBtn");
    EXPECT_EQ(editor.text(), "Primera\nSegunda");

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(folder + "/FOTO.JPG", "JPEG");
    // One pattern covers both endings, as the inner * matches nothing in jpg and the e in jpeg;
    // the file's name is in capitals to show that case does not matter.
    answer({"Jpegs (*.jpeg,*.jpg) (*.jp*g)", "Bitmaps (*.bmp) (*.bmp)", "Todos los archivos (*)"}, "FOTO.JPG");
    // The result is the file's own bytes, not a picture encoded again.
    EXPECT_EQ(askPictureFile(nullptr), readFile(folder + "/FOTO.JPG"));
    QDir(folder).removeRecursively();
}
