/*
 * Builds one tab for each small catalogue from a table of declarations, so that adding a catalogue
 * is mostly a matter of adding an entry. catalogues() returns the entries, StoreCataloguePage
 * turns one into a query, a button bar, fields and a list, and TFMGTaulesMag puts the pages in
 * tabs. The fields are declared as functions that make a control, because the query they are bound
 * to does not exist until its page does. The order of the entries is the order of the tabs, and
 * showPage() relies on it to find the page to open.
 */
#include "warehouse/catalogues/UMGTaulesMag.h"

#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"

using namespace forms;

namespace warehouse {

namespace {

using Make = std::function<QWidget*(data::DataSet&)>;

// The lambda copies its arguments, since it runs later, when the page's constructor hands it the
// table. What is typed goes to capitals, up to `length` characters.
Make text(const QString& name, const QString& caption, const QString& field, int width, int length)
{
    return [=](data::DataSet& set) {
        return new TDBEditLabel(name, caption, set, field, {.width = width, .Majuscules = true, .MaxLength = length});
    };
}

// The field is ACTIU in each catalogue that uses it, stored as 1 when checked and 0 when not.
Make active(const QString& name, const QString& caption)
{
    return [=](data::DataSet& set) { return new TDBChkLabel(name, caption, set, "ACTIU", 1, 0); };
}

// The options arrive by reference but the lambda keeps its own copy, so a temporary built in the
// declaration may be passed.
Make lookup(const QString& name, const QString& caption, const QString& field, const controls::FindOptions& options)
{
    return [=](data::DataSet& set) { return new TDBFind(name, caption, set, field, options); };
}

// The columns come out as code, description, parent if there is one, and active flag. A location
// passes its warehouse as parent and a subfamily its family, so they get four columns where the
// others get three.
GridColumns columns(const QString& code, const QString& description, const QString& activeCaption,
                    std::optional<GridColumn> parent = {})
{
    GridColumns list{
        {code, QCoreApplication::translate("TFMGTaulesMag", "Código"), 6},
        GridColumn(description, QCoreApplication::translate("TFMGTaulesMag", "Descripción"), 30).stretch()};
    if (parent)
        list.push_back(*parent);
    list.push_back(GridColumn("ACTIU", activeCaption, 4).check("1", "0"));
    return list;
}

std::vector<StoreCatalogue> catalogues()
{
    // This local `tr` gives the free function the window's translation context, so its texts are
    // found together with those of TFMGTaulesMag.
    const auto tr = [](const char* text) { return QCoreApplication::translate("TFMGTaulesMag", text); };
    const QString code = tr("Código"), description = tr("Descripción"), activeM = tr("Activo"), activeF = tr("Activa");
    // Some values are relied on elsewhere. `page` must begin with two letters that the page class
    // strips, and "tsSubfamilies" is compared by name there. `key` may list several columns, with
    // the generated one first. A select that contains :idioma is opened with the program's
    // language. The joined parent columns must be in the select, because the lookups write into
    // them and the lists show them.
    return {
        {.page = "tsMagatzems",
         .title = tr(" Almacenes "),
         .statements = {.select = "select * from m_magatzems where magregistre <> 0 order by magcodi",
                        .table = "m_magatzems",
                        .key = "magregistre"},
         .generator = "C_MAGATZEMS",
         .search = "M_MAGATZEMS_00",
         .listing = "M_MAGATZEMS",
         .codeField = "MAGCODI",
         .blankCode = tr("Debes indicar un código de ALMACÉN"),
         .fields = {{text("eMagCodi", code, "MAGCODI", 5, 3), active("cMagActiu", activeM)},
                    {text("eMagDescripcio", description, "MAGDESCRIPCIO", 0, 70)}},
         .list = columns("MAGCODI", "MAGDESCRIPCIO", activeM),
         .newValues = {{"ACTIU", 1}}},
        {.page = "tsUbicacions",
         .title = tr(" Ubicaciones "),
         .statements = {.select = "select u.*, m.magcodi, m.magdescripcio from m_articles_ubicacio u "
                                  "left join m_magatzems m on m.magregistre = u.magregistre "
                                  "where u.ubiregistre <> 0 order by m.magcodi, u.ubicodi",
                        .table = "m_articles_ubicacio",
                        .key = "ubiregistre"},
         .generator = "C_ARTICLES_UBICACIO",
         .search = "M_ARTICLES_UBICACIO_00",
         .listing = "M_UBICACIONS",
         .codeField = "UBICODI",
         .blankCode = tr("Debes indicar un código de UBICACIÓN"),
         .fields = {{text("eUbiCodi", code, "UBICODI", 7, 5), active("cUbiActiu", activeF)},
                    {text("eUbiDescripcio", description, "UBIDESCRIPCIO", 0, 50)},
                    {lookup("fUbiMagatzem", tr("Almacén"), "MAGREGISTRE",
                            {.O_SQLConsulta = "M_MAGATZEMS_00",
                             .O_SQLSentencia = "select magdescripcio, magcodi from m_magatzems where magregistre = ?",
                             .O_SQLAssignacions = {{0, "MAGDESCRIPCIO"}, {1, "MAGCODI"}}})}},
         .list = columns("UBICODI", "UBIDESCRIPCIO", activeF, GridColumn("MAGDESCRIPCIO", tr("Almacén"), 18)),
         .newValues = {{"ACTIU", 1}, {"MAGREGISTRE", 0}}},
        {.page = "tsDepartaments",
         .title = tr(" Departamentos "),
         .statements = {.select = "select * from m_departaments where depregistre <> 0 order by depcodi",
                        .table = "m_departaments",
                        .key = "depregistre"},
         .generator = "C_DEPARTAMENTS",
         .search = "M_DEPARTAMENTS_00",
         .listing = "M_DEPARTAMENTS",
         .codeField = "DEPCODI",
         .blankCode = tr("Debes indicar un código de DEPARTAMENTO"),
         .fields = {{text("eDepCodi", code, "DEPCODI", 5, 3), active("cDepActiu", activeM)},
                    {text("eDepDescripcio", description, "DEPDESCRIPCIO", 0, 70)}},
         .list = columns("DEPCODI", "DEPDESCRIPCIO", activeM),
         .newValues = {{"ACTIU", 1}}},
        {.page = "tsFamilies",
         .title = tr(" Familias "),
         .statements = {.select = "select * from m_families where famregistre <> 0 order by famcodi",
                        .table = "m_families",
                        .key = "famregistre"},
         .generator = "C_FAMILIES",
         .search = "M_FAMILIES_00",
         .listing = "M_FAMILIES",
         .codeField = "FAMCODI",
         .blankCode = tr("Debes indicar un código de FAMILIA"),
         .fields = {{text("eFamCodi", code, "FAMCODI", 5, 3), active("cFamActiu", activeF)},
                    {text("eFamDescripcio", description, "FAMDESCRIPCIO", 0, 150)}},
         .list = columns("FAMCODI", "FAMDESCRIPCIO", activeF),
         .newValues = {{"ACTIU", 1}}},
        {.page = "tsSubfamilies",
         .title = tr(" Subfamilias "),
         .statements = {.select = "select s.*, f.famcodi, f.famdescripcio from m_subfamilies s "
                                  "left join m_families f on f.famregistre = s.famregistre "
                                  "where s.sfmregistre <> 0 order by f.famcodi, s.sfmcodi",
                        .table = "m_subfamilies",
                        .key = "sfmregistre"},
         .generator = "C_SUBFAMILIES",
         .search = "M_SUBFAMILIES_00",
         .listing = "M_SUBFAMILIES",
         .codeField = "SFMCODI",
         .blankCode = tr("Debes indicar un código de SUBFAMILIA"),
         .fields = {{lookup("fSfmFamilia", tr("Familia"), "FAMREGISTRE",
                            {.O_SQLConsulta = "M_FAMILIES_00",
                             .O_SQLSentencia = "select famdescripcio, famcodi from m_families where famregistre = ?",
                             .O_SQLAssignacions = {{0, "FAMDESCRIPCIO"}, {1, "FAMCODI"}}})},
                    {text("eSfmCodi", code, "SFMCODI", 6, 4), active("cSfmActiu", activeF)},
                    {text("eSfmDescripcio", description, "SFMDESCRIPCIO", 0, 70)}},
         .list = columns("SFMCODI", "SFMDESCRIPCIO", activeM, GridColumn("FAMDESCRIPCIO", tr("Familia"), 18)),
         .newValues = {{"ACTIU", 1}, {"FAMREGISTRE", 0}}},
        {.page = "tsFormats",
         .title = tr(" Formatos "),
         .statements = {.select = "select * from m_formats where idioma = :idioma order by forsimbol",
                        .table = "m_formats",
                        .key = "forregistre,idioma"},
         .generator = "C_FORMATS",
         .search = "M_FORMATS_00",
         .listing = "M_FORMATS",
         .codeField = "FORSIMBOL",
         .blankCode = tr("Debes indicar el símbolo del FORMATO"),
         .fields = {{text("eForSimbol", tr("Símbolo"), "FORSIMBOL", 6, 4), active("cForActiu", activeM)},
                    {text("eForDescripcio", description, "FORDESCRIPCIO", 0, 30)}},
         .list = columns("FORSIMBOL", "FORDESCRIPCIO", activeM),
         .newValues = {{"ACTIU", 1}}},
    };
}

}  // namespace

// The table, bar and list are declared before m_catalogue, so they are built while `catalogue` is
// still whole; it is moved from last. The names drop the first two letters of the page:
// "tsMagatzems" gives "BBMagatzems" and "DGMagatzems".
StoreCataloguePage::StoreCataloguePage(StoreCatalogue catalogue)
    : Panel(catalogue.page), table(DMArxius.FIBDades(), catalogue.statements),
      bar(new TBBNavigator("BB" + catalogue.page.mid(2), table)),
      list(new TDadesGrid("DG" + catalogue.page.mid(2), &table, catalogue.list)), m_catalogue(std::move(catalogue))
{
    list->setReadOnly(true);
    std::vector<std::vector<Item>> rows;
    QWidget* first = nullptr;
    QWidget* code = nullptr;
    // Makes the controls line by line, noting two of them: the first one, where editing starts,
    // and the first text field, which in each declaration is the code. For subfamilies they
    // differ: the first is the family lookup and the code is eSfmCodi.
    for (const auto& line : m_catalogue.fields) {
        std::vector<Item> row;
        for (const auto& make : line) {
            QWidget* control = make(table);
            if (!first)
                first = control;
            if (auto* edit = qobject_cast<TDBEditLabel*>(control); edit && !code)
                code = edit;
            row.push_back(control);
        }
        // A line with a single control gets a stretch as its second cell.
        if (row.size() == 1)
            row.push_back(stretch());
        rows.push_back(row);
    }
    Column{bar, Group{m_catalogue.title, Grid(rows)}, grow(list)}.attachTo(this, 0);

    bar->DelMessage = QCoreApplication::translate("TFMGTaulesMag", "Quieres borrar el registro ? ");
    bar->DelCaption = strmsgt(1);
    // Takes the first column of the key alone: "forregistre,idioma" gives "FORREGISTRE", and a
    // simple key such as "magregistre" is taken whole. The audit and the generator below both use
    // this name.
    const QString key = m_catalogue.statements.key.section(',', 0, 0).toUpper();
    bar->audit(m_catalogue.statements.table.toUpper(), key);
    bar->EditControl = first;
    bar->OnClickCercar = [this] { ObrirConsultaLocalitza(m_catalogue.search, table); };
    bar->OnClickFiltrar = [this] { Llistar(m_catalogue.listing, this); };
    bar->setButtonsActius({nePrimer, neAnterior, neProper, neUltim, neInsertar, neEditar, neEsborrar, neRefrescar,
                           neCercar, neFiltrar, neSortir, neGravar, neCancelar});

    // `key` is captured by copy because it is a local of the constructor. The declared starting
    // values follow the generated number. The language is filled in where the table has that
    // column, as for the formats, whose key includes it.
    table.newRecord.add(this, [this, key] {
        table.set(key, core::nextId(table.connection(), m_catalogue.generator));
        table.set(m_catalogue.newValues);
        if (table.findField("IDIOMA"))
            table.set("IDIOMA", FValors.Idioma);
    });
    // A code of nothing but spaces counts as blank, because it is trimmed before the test. The
    // user is warned and put back in the code field.
    table.beforePost.add(this, [this, code] {
        if (table[m_catalogue.codeField].toString().trimmed().isEmpty()) {
            Missatge(Msg::Attention, strmsgt(1), m_catalogue.blankCode);
            if (code)
                code->setFocus();
            // The throw is what stops the post; returning here would let the row be saved without
            // its code.
            throw Abort();
        }
    });

    // A subfamily is typed only once its family is chosen.
    if (m_catalogue.page == "tsSubfamilies") {
        // The names searched for here must stay those given in the subfamilies' declaration.
        auto* family = findChild<TDBFind*>("fSfmFamilia");
        // While a row is being edited its code and description are open only with a family above
        // 0. A new subfamily starts with FAMREGISTRE 0, so both are disabled and the cursor goes
        // to the family; once family 12, say, is found they are enabled. Out of editing they stay
        // enabled.
        const auto follow = [this, family] {
            const bool chosen = !table.isEditing() || table["FAMREGISTRE"].toInt() > 0;
            for (const char* name : {"eSfmCodi", "eSfmDescripcio"})
                findChild<QWidget*>(name)->setEnabled(chosen);
            // The cursor is moved for a new row only; one already saved keeps the focus where it
            // was.
            if (table.state() == data::State::Insert && !chosen)
                family->EditCodi->setFocus();
        };
        // Run again on cancel and post too, since both end the editing and the two fields must be
        // enabled again.
        table.afterInsert.add(this, follow);
        table.afterCancel.add(this, follow);
        table.afterPost.add(this, follow);
        // follow() has to come first: a disabled Qt control does not take the focus, and the code
        // is disabled until the family is known.
        family->OnFound.add(this, [this, follow] {
            follow();
            if (table.isEditing())
                findChild<QWidget*>("eSfmCodi")->setFocus();
        });
    }
}

// The language is passed only to a statement that has the parameter, which among the catalogues is
// that of the formats.
void StoreCataloguePage::open()
{
    if (table.select().contains(":idioma"))
        table.open({{"idioma", FValors.Idioma}});
    else
        table.open();
}

}  // namespace warehouse

TFMGTaulesMag::TFMGTaulesMag() : Form("FMGTaulesMag", tr("Datos Almacén")), m_tabs(new Tabs("PageControl1"))
{
    // m_pages and `pages` are filled together, so a tab and its page share the same index. The
    // declaration is moved into the page, which is why its name and title are read back from the
    // page and not from `catalogue`.
    std::vector<Page> pages;
    for (warehouse::StoreCatalogue& catalogue : warehouse::catalogues()) {
        auto* page = new warehouse::StoreCataloguePage(std::move(catalogue));
        m_pages.push_back(page);
        pages.push_back({page->catalogue().page, page->catalogue().title, Column{grow(page)}});
    }
    withPages(m_tabs, pages);
    Column{grow(m_tabs)}.attachTo(this);
    resize(860, 600);
    // Refusing the change while a row is in edit matters because showPage() closes the tables, and
    // with them the row.
    m_tabs->canChange = [this](QWidget*) { return !editing(); };
    m_tabs->pageChanged.add(this, [this] { showPage(); });
}

// `name` must be the `page` value of one of the declarations, as the result of the search is used
// directly. The first dereference gives the stored pointer and the second the page.
warehouse::StoreCataloguePage& TFMGTaulesMag::page(const QString& name) const
{
    return **std::ranges::find_if(m_pages, [&](auto* page) { return page->catalogue().page == name; });
}

// showPage() is called explicitly, so that the first table opens even when tab 0 was already the
// current one. Running it twice does no more than close and open the table again.
void TFMGTaulesMag::formShow()
{
    m_tabs->setCurrentIndex(0);
    showPage();
}

bool TFMGTaulesMag::editing() const
{
    return std::ranges::any_of(m_pages, [](auto* page) { return page->table.isEditing(); });
}

// Closes the tables before opening the current one, so a tab shown again reads its rows afresh.
void TFMGTaulesMag::showPage()
{
    for (auto* page : m_pages)
        page->table.close();
    m_pages[m_tabs->currentIndex()]->open();
}

// The question is asked only with a row in edit.
bool TFMGTaulesMag::formCloseQuery()
{
    return !editing() || PreguntaSiNo(strmsg(2142));
}

void TFMGTaulesMag::formClose()
{
    for (auto* page : m_pages)
        page->table.close();
}
