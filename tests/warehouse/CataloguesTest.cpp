/*
 * Runs the store catalogue pages through the same steps from one table of control names, then
 * checks rules that belong to particular catalogues. The window holds a page per tab, and `open`
 * clicks the tab before returning its page. The later tests cover the language of formats and the
 * uniqueness and deletion rules, the latter directly in SQL.
 */
#include "core/windows/ModuleWindows.h"
#include "platform/forms/Tabs.h"
#include "support/Clinic.h"
#include "warehouse/catalogues/UMGTaulesMag.h"

using testing::ElementsAre;

namespace {

class StoreCatalogues : public Clinic {
protected:
    warehouse::StoreCataloguePage& open(const QString& name)
    {
        click(window, name);
        return window.page(name);
    }

    TFMGTaulesMag& window = *ObrirFormulari<TFMGTaulesMag>();
};

// One catalogue's page, table and control names, so that the loop needs special steps just for
// pages that depend on a parent row.
struct Entry {
    QString page;
    QString table;
    QString code;   ///< the code's edit
    QString other;  ///< the description's
    QString blank;  ///< what the warning says of a blank code
};

TEST_F(StoreCatalogues, EachTakesAnActiveRowWithItsKeyAndRefusesABlankCode)
{
    // Parents for the location and the subfamily entered in the loop, which refer to them by key
    // 1.
    run("insert into m_magatzems (magcodi, magdescripcio) values ('CEN', 'CENTRAL');"
        "insert into m_families (famcodi, famdescripcio) values ('FUN', 'FUNGIBLE');");
    const Entry entries[] = {
        {"tsMagatzems", "m_magatzems", "eMagCodi", "eMagDescripcio", "ALMACÉN"},
        {"tsUbicacions", "m_articles_ubicacio", "eUbiCodi", "eUbiDescripcio", "UBICACIÓN"},
        {"tsDepartaments", "m_departaments", "eDepCodi", "eDepDescripcio", "DEPARTAMENTO"},
        {"tsFamilies", "m_families", "eFamCodi", "eFamDescripcio", "FAMILIA"},
        {"tsSubfamilies", "m_subfamilies", "eSfmCodi", "eSfmDescripcio", "SUBFAMILIA"},
        {"tsFormats", "m_formats", "eForSimbol", "eForDescripcio", "FORMATO"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.page.toStdString());
        warehouse::StoreCataloguePage& page = open(entry.page);
        // Some tables already hold rows, so the check compares with the earlier count instead of
        // expecting one.
        const int before = count(entry.table);
        click(page, "neInsertar");
        if (entry.page == "tsUbicacions")
            enter(page, "fUbiMagatzem", "1");
        if (entry.page == "tsSubfamilies") {
            // The code stays disabled until a family is chosen, so the family has to be entered
            // first.
            EXPECT_FALSE(isEnabled(page, "eSfmCodi"));
            enter(page, "fSfmFamilia", "1");
            EXPECT_TRUE(isEnabled(page, "eSfmCodi"));
        }
        enter(page, entry.code, "  ");
        enter(page, entry.other, "nueva");
        expectMessage(entry.blank);
        click(page, "neGravar");
        EXPECT_TRUE(page.table.isEditing());

        // No other tab while a row is being edited.
        auto& tabs = find<forms::Tabs>(window, "PageControl1");
        // The target must differ from the current page, hence the other choice when the warehouses
        // themselves are being edited. The refused change must also leave the pending insert
        // untouched.
        EXPECT_FALSE(tabs.requestPage(&window.page(entry.page == "tsMagatzems" ? "tsFormats" : "tsMagatzems")));
        EXPECT_EQ(page.table.state(), data::State::Insert);

        enter(page, entry.code, "nv");
        click(page, "neGravar");
        EXPECT_FALSE(page.table.isEditing());
        EXPECT_EQ(count(entry.table), before + 1);
        // The active flag was not entered, and the code typed as "nv" is held in capitals.
        EXPECT_EQ(page.table["ACTIU"].toInt(), 1);
        EXPECT_EQ(page.table[page.catalogue().codeField].toString(), "NV");
    }
    EXPECT_EQ(count("m_articles_ubicacio where ubicodi = 'NV' and magregistre = 1"), 1);
    EXPECT_EQ(count("m_subfamilies where sfmcodi = 'NV' and famregistre = 1"), 1);
    EXPECT_EQ(count("m_formats where forsimbol = 'NV' and idioma = 1"), 1);
    // The refused attempt leaves no audit entry, nor does the warehouse inserted by SQL above.
    EXPECT_EQ(audited("M_MAGATZEMS", "Insertar"), 1);
}

TEST_F(StoreCatalogues, AFormatBelongsToTheLanguageItWasMadeIn)
{
    FValors.Idioma = 0;
    warehouse::StoreCataloguePage& formats = open("tsFormats");
    EXPECT_THAT(texts("select forsimbol, fordescripcio from m_formats where idioma = 0"), ElementsAre("U|UNITAT"));
    EXPECT_EQ(formats.table.recordCount(), 1);
    click(formats, "neInsertar");
    enter(formats, "eForSimbol", "cj");
    enter(formats, "eForDescripcio", "caixa");
    click(formats, "neGravar");
    EXPECT_EQ(count("m_formats where forsimbol = 'CJ'"), 1);
    FValors.Idioma = 1;
    // Leaving the tab and coming back makes the page list the formats of the new language. A list
    // still in language 0 would hold two rows, U and CJ.
    click(window, "tsMagatzems");
    click(window, "tsFormats");
    EXPECT_EQ(formats.table.recordCount(), 1);
}

TEST_F(StoreCatalogues, CodesAreUniqueAndARowInUseStays)
{
    run("insert into m_magatzems (magcodi) values ('CEN');"
        "insert into m_articles_ubicacio (magregistre, ubicodi) values (1, 'A1');");
    // Uniqueness ignores case, so 'cen' clashes with CEN.
    EXPECT_THROW(run("insert into m_magatzems (magcodi) values ('cen');"), std::exception);
    EXPECT_THROW(run("insert into m_articles_ubicacio (magregistre, ubicodi) values (1, 'a1');"), std::exception);
    // A location code is unique within its warehouse, so A1 may exist again in GAB. The key of GAB
    // is looked up, not assumed.
    run("insert into m_magatzems (magcodi) values ('GAB');"
        "insert into m_articles_ubicacio (magregistre, ubicodi) "
        "select magregistre, 'A1' from m_magatzems where magcodi = 'GAB';");
    // Warehouse 1 still has location A1, which blocks the deletion.
    EXPECT_THROW(run("delete from m_magatzems where magregistre = 1;"), std::exception);
}

}  // namespace
