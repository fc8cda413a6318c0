/*
 * Fills sample models on a page and checks the report template and the PDF made from it: which
 * sheets are visible, which texts they hold and in what order they print. A test loads a model
 * with filled(), may type answers into it, and then builds the layout from that same page, so
 * later steps see what earlier ones typed.
 */
#include "questionnaires/printing/Printing.h"
#include "platform/base/Files.h"
#include "questionnaires/filling/Page.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"
#include "support/Tools.h"

#include <QLineEdit>

using namespace questionnaires;
using testing::HasSubstr;
using testing::Not;

namespace {

class Printing : public SampleDatabaseTest {
protected:
    // Loads the model with a fixed date into the fixture's one page, replacing what it showed. It
    // has to run before typeInto(), which looks items up by name on that page.
    QuestionnairePage& filled(int model)
    {
        page.loadModel(model, QDateTime(QDate(2030, 5, 6), QTime(9, 30)));
        return page;
    }
    void typeInto(const QString& name, const QString& text)
    {
        auto* edit = dynamic_cast<QLineEdit*>(&page.itemNamed(name)->widget());
        ASSERT_TRUE(edit) << name.toStdString();
        edit->setText(text);
    }
    /// The text of the page's PDF.
    std::string pdfText() { return ::pdfText(questionnairePdf(page)); }
    // A page that is left out stays in the layout with visible set to false, so this list has an
    // entry for every sheet.
    static std::vector<bool> visible(const report::Template& layout)
    {
        std::vector<bool> pages;
        for (const report::Page& sheet : layout.pages)
            pages.push_back(sheet.visible);
        return pages;
    }
    // Collects texts from hidden sheets too: first the items lying on a sheet, then those in its
    // bands.
    static QStringList texts(const report::Template& layout)
    {
        QStringList all;
        for (const report::Page& sheet : layout.pages) {
            for (const report::Item& item : sheet.items)
                all << item.text;
            for (const report::Band& band : sheet.bands)
                for (const report::Item& item : band.items)
                    all << item.text;
        }
        return all;
    }

    QuestionnairePage page{db};
};

}  // namespace

TEST_F(Printing, TheBandsOfADesignWithContainersCarryWhatTheyHoldIntoThePdf)
{
    filled(1);
    typeInto("AlergiasA", "Penicilina");
    const report::Template layout = questionnaireTemplate(page);
    ASSERT_EQ(layout.pages.size(), 1u);
    // Model 1 has three containers, so at least three bands are expected.
    EXPECT_GE(layout.pages[0].bands.size(), 3u);
    EXPECT_EQ(layout.name, "Cuestionario Cuestionario de salud");
    EXPECT_THAT(pdfText(), HasSubstr("Penicilina"));
}

TEST_F(Printing, WhatLiesOnThePageBetweenContainersPrintsInItsPlace)
{
    filled(1);
    typeInto("AlergiasA", "Penicilina");
    const std::string text = pdfText();
    // Gives the place of the first occurrence, so comparing two places compares the order of
    // printing. A missing text is reported by name.
    const auto at = [&](const char* what) {
        const size_t found = text.find(what);
        EXPECT_NE(found, std::string::npos) << what;
        return found;
    };
    // The title and the header above the first container, then what each container holds, in the page's order.
    EXPECT_LT(at("CUESTIONARIO DE SALUD"), at("Marque las enfermedades"));
    EXPECT_LT(at("Marque las enfermedades"), at("Fecha:"));
    EXPECT_LT(at("Fecha:"), at("Diabetes"));
    EXPECT_LT(at("Penicilina"), at("Fumador"));
    // Searching from just after the first title must find nothing: the title prints once, not
    // again with each band.
    EXPECT_EQ(text.find("CUESTIONARIO DE SALUD", at("CUESTIONARIO DE SALUD") + 1), std::string::npos);
}

TEST_F(Printing, PagesWithoutAnswersAreLeftOutUnlessAskedForOrBlank)
{
    filled(3);
    ASSERT_EQ(page.header().pages, 3);
    QLineEdit* first = nullptr;
    // Picks the first text box on the first page, which ends at 1040, that has no automatic data.
    // The other boxes are passed over because their content does not come from typing.
    for (Item* item : page.items())
        if (auto* edit = dynamic_cast<CuadroTexto*>(item); edit && edit->Dato() == Tdato::Ninguno && edit->y() < 1040)
            first = first ? first : edit;
    ASSERT_TRUE(first);
    first->setText("Penicilina");

    // The third page's check boxes are answers, ticked or not; the second holds none.
    const report::Template filledLayout = questionnaireTemplate(page);
    EXPECT_EQ(visible(filledLayout), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(texts(filledLayout).contains("Penicilina"));
    EXPECT_EQ(visible(questionnaireTemplate(page, {.onlyPagesWithData = false})),
              (std::vector<bool>{true, true, true}));
    // The empty form shows all its sheets but leaves out the typed text.
    const report::Template blank = questionnaireTemplate(page, {.mode = PrintMode::Empty});
    EXPECT_EQ(visible(blank), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(texts(blank).contains("Penicilina"));
    for (const report::Page& sheet : blank.pages) {
        // From the first item that is not a shape, no shape may follow; one drawn later would
        // cover what is under it.
        const auto firstOther = std::ranges::find_if(
            sheet.items, [](const report::Item& item) { return item.kind != report::ItemKind::Shape; });
        EXPECT_TRUE(std::all_of(firstOther, sheet.items.end(), [](const report::Item& item) {
            return item.kind != report::ItemKind::Shape;
        })) << "shapes are drawn first";
    }
    // The PDF must leave out the hidden second sheet, not just flag it in the template.
    EXPECT_THAT(pdfText(), AllOf(HasSubstr("Penicilina"), Not(HasSubstr("PAGINA 2"))));
}
