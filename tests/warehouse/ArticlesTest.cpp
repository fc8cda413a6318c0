/*
 * Exercises the article and supplier windows by clicking and typing, then compares the stored
 * rows. An article for sale needs a code, a description and a speciality; adding a speciality
 * stores the article first, so the order of the clicks matters. Expected messages, questions and
 * dialogs are registered before the click that raises them.
 */
#include "controls/lookup/UFConsultes.h"
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "warehouse/articles/UMGArticles.h"
#include "warehouse/articles/UMGProveidors.h"

#include <QRadioButton>

using testing::ElementsAre;

namespace {

class Articles : public Clinic {
protected:
    Articles()
    {
        // Adds an active and an inactive speciality beside the one with key 1 that the base
        // fixture supplies.
        run("insert into moduls (modregistre, modnom, ordre) values (2, 'FISIOTERAPIA', 2);"
            "insert into moduls (modregistre, modnom, ordre, activo) values (3, 'PODOLOGÍA', 3, '0');");
    }

    /// Chooses, in the lookup of specialities, the one whose name starts so; the others offered go into `offered`.
    void chooseSpeciality(const QString& name, QStringList* offered = nullptr)
    {
        // The handler runs after this method has returned, so it captures by copy: a reference to
        // `name` could dangle. `offered` is copied as a pointer, so the caller's list must outlive
        // the dialog.
        onDialog("FConsultes", [=](QDialog& dialog) {
            auto& list = find<TDadesGrid>(dialog, "DBG");
            if (offered)
                for (const data::Record& row : *list.dataSet())
                    *offered << row["MODNOM"].toString();
            // A prefix is enough, so "ODONTO" finds ODONTOLOGÍA, and Return then accepts the
            // current row.
            list.dataSet()->locate("MODNOM", name, data::Match::Prefix);
            press(Qt::Key_Return);
        });
    }

    TFMGArticles& window = *ObrirFormulari<TFMGArticles>();
};

TEST_F(Articles, ANewArticleForSaleIsSavedFirstForItsSpecialityAndNeedsOne)
{
    EXPECT_FALSE(isEnabled(window, "rgIva")) << "only while editing";
    click(window, "neInsertar");
    EXPECT_TRUE(find<QRadioButton>(window, "rgIva_0").isChecked()) << "exempt, as a new article starts";
    click(window, "rgIva_2");
    click(window, "rgDestino_2");
    enter(window, "eArtDescripcio", "cepillo suave");
    // The code is checked before the article is stored for its first speciality.
    expectQuestion("se guardará primero", Answer::Yes);
    expectMessage("código y descripción");
    click(window, "sbAfegirModul");
    // Agreeing to save first does not get round the checks: with no code nothing is stored. Key 0
    // is left out of the count.
    EXPECT_EQ(count("m_articles where artregistre <> 0"), 0);

    enter(window, "eArtCodi", "cep01");
    expectMessage("al menos una especialidad");
    click(window, "neGravar");
    // The refused save leaves the row in edit, so the speciality can still be added below.
    EXPECT_TRUE(window.TArticles.isEditing());

    expectQuestion("se guardará primero", Answer::Yes);
    QStringList offered;
    chooseSpeciality("ODONTO", &offered);
    click(window, "sbAfegirModul");
    EXPECT_THAT(offered, ElementsAre("FISIOTERAPIA", "ODONTOLOGÍA"));  // never an inactive one
    // Adding the speciality saved the article yet kept it in edit, so a further save is still
    // needed to finish.
    EXPECT_TRUE(window.TArticles.isEditing());
    EXPECT_EQ(window.TModuls.recordCount(), 1);
    click(window, "neGravar");
    EXPECT_THAT(texts("select a.artcodi, a.arttipodestino, a.ivaregistre, m.modregistre from m_articles a "
                      "join m_articles_moduls m on m.artregistre = a.artregistre"),
                ElementsAre("CEP01|2|2|1"));
    // Saving an article for sale also produces a treatment for sale under the same code.
    EXPECT_EQ(count("tractaments where travenda <> 0 and tracodi = 'CEP01'"), 1);

    // Offered again, the speciality it has is not among them.
    click(window, "neEditar");
    // The handler appends, so names left from the first lookup would spoil the comparison.
    offered.clear();
    chooseSpeciality("FISIO", &offered);
    click(window, "sbAfegirModul");
    EXPECT_THAT(offered, ElementsAre("FISIOTERAPIA"));

    // Keeping the specialities keeps the article for sale.
    expectQuestion("Se eliminaran las especialidades", Answer::No);
    click(window, "rgDestino_1");
    // Answering No must put back both the button and the field, or the screen and the record would
    // disagree.
    EXPECT_TRUE(find<QRadioButton>(window, "rgDestino_2").isChecked());
    EXPECT_EQ(window.TArticles["ARTTIPODESTINO"].toInt(), 2);

    // For internal use, every speciality goes at once, and cancelling does not bring them back.
    expectQuestion("Se eliminaran las especialidades", Answer::Yes);
    click(window, "rgDestino_0");
    EXPECT_EQ(count("m_articles_moduls"), 0);
    click(window, "neCancelar");
    EXPECT_EQ(window.TModuls.recordCount(), 0);
    // The condition on `inactivo` lets the treatment remain as a row, provided it is no longer
    // active.
    EXPECT_EQ(count("tractaments where travenda <> 0 and inactivo = 0"), 0);
}

TEST_F(Articles, ABlankCodeIsRefusedAndACodeIsUnique)
{
    run("insert into m_articles (artcodi, artdescripcio) values ('GAS01', 'GASAS');");
    // The window was opened by the fixture before this row was inserted, so its table has to be
    // read again.
    window.TArticles.refresh();
    click(window, "neInsertar");
    enter(window, "eArtCodi", "   ");
    enter(window, "eArtDescripcio", "guantes");
    expectMessage("código y descripción");
    click(window, "neGravar");
    // Typed in lower case, the code still clashes with GAS01, and the new row is not stored.
    enter(window, "eArtCodi", "gas01");
    expectMessage("ya existente");
    click(window, "neGravar");
    EXPECT_EQ(count("m_articles where artregistre <> 0"), 1);
    click(window, "neCancelar");
}

TEST_F(Articles, ASupplierNamesItsArticles)
{
    run("insert into m_articles (artcodi, artdescripcio) values ('GAS01', 'GASAS');");
    TFMGProveidors& suppliers = *ObrirFormulari<TFMGProveidors>();
    click(suppliers, "neInsertar");
    enter(suppliers, "eProNom", "dental sur");
    click(suppliers, "neGravar");
    // The supplier is saved first, and its article is then added with the second set of buttons.
    // The code 1 and the active flag in the result were not typed.
    click(suppliers, "nvInsertar");
    enter(suppliers, "fArticle", "GAS01");
    enter(suppliers, "eReferencia", "G-100");
    click(suppliers, "nvGravar");
    EXPECT_THAT(texts("select p.pronom, p.procodi, p.actiu, a.artcodi, r.artproreferencia from m_proveidors p "
                      "join m_articles_proveidors r on r.proregistre = p.proregistre "
                      "join m_articles a on a.artregistre = r.artregistre"),
                ElementsAre("DENTAL SUR|1|1|GAS01|G-100"));
}

}  // namespace
