/*
 * Works the notices window as a user would: listing by month, marking and unmarking, searching,
 * adding a notice, and printing letters and labels. The fixture stores its notices before open()
 * builds the window, and months() and listed() read that window, so they need open() first.
 * Printed output is checked as the text of the preview's document. Marked notices carry 'X' in
 * avimarcat and pending ones a blank.
 */
#include "agenda/recalls/Recalls.h"
#include "Book.h"
#include "agenda/recalls/UAvisos.h"
#include "platform/base/Clock.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/Clinic.h"
#include "support/Grids.h"
#include "support/Listings.h"

#include <QListWidget>

using book::monday;

namespace {

/// Notices over two years: type 1 takes a letter, type 2 does not.
class Recalls : public Clinic {
protected:
    Recalls()
    {
        book::furnish(db);
        Clock::set(QDateTime(monday, QTime(8, 30)));
        // Patient 1's address is what the letter and label checks look for, and tavcarta '0' keeps
        // type 2 out of the letters.
        run("update s_pacients set pacadreca = 'C/ MAYOR 1', paccp = '08001', pactelefon1 = '977112233' "
            "where pacregistre = 1;"
            "insert into tipus_avis (tavregistre, tavcodi, tavnom, tavcarta) values (2, 'LLA', 'LLAMADA', '0');");
        notice(1, "2024-03-10", 1, "REVISIÓN ANUAL");
        notice(2, "2025-03-05", 1, "REVISIÓN ORTODONCIA");
        notice(1, "2025-03-20", 2, "LLAMAR");
        notice(2, "2025-07-01", 1, "LIMPIEZA");
        // The inner call inserts the notice and returns its key, which the update then marks. It
        // shares March 2024 with REVISIÓN ANUAL, so a pending list that shows it has ignored the
        // mark.
        db.execute("update avisos set avimarcat = 'X' where aviregistre = :a",
                   {{"a", notice(1, "2024-03-15", 1, "HECHO")}});
    }

    int notice(int patient, const char* date, int kind, const QString& text)
    {
        return db
            .call("insert into avisos (pacregistre, avidata, tavregistre, avitext, prfregistre) "
                  "values (:p, :d, :t, :x, 1) returning aviregistre",
                  {{"p", patient}, {"d", QDate::fromString(date, Qt::ISODate)}, {"t", kind}, {"x", text}})[0]
            .toInt();
    }

    TFAvisos& open()
    {
        window.emplace();
        window->resize(1200, 660);
        showWindow(*window);
        return *window;
    }

    QStringList months(const QString& list)
    {
        QStringList labels;
        auto& widget = find<QListWidget>(*window, list);
        for (int row = 0; row < widget.count(); ++row)
            labels << widget.item(row)->text();
        return labels;
    }

    QStringList listed() { return columnTexts(*window, "DBGAvisos", "AVITEXT"); }

    // Declared in the derived fixture, so it is destroyed before the Clinic base it works on. It
    // stays empty until open() is called.
    std::optional<TFAvisos> window;
};

// The cast is unchecked, so pass only the dialog found as frxPreview.
QString printed(QDialog& preview)
{
    return Printed{static_cast<report::PreviewWindow&>(preview).view().document()}.text();
}

}  // namespace

TEST_F(Recalls, NoticesAreListedByMonthMarkedAndMadePendingAgain)
{
    TFAvisos& notices = open();
    EXPECT_EQ(months("DBGMesos"), (QStringList{"Todos", "2025 - Julio", "2025 - Marzo", "2024 - Marzo"}));
    EXPECT_EQ(listed(), (QStringList{"LIMPIEZA", "LLAMAR", "REVISIÓN ORTODONCIA", "REVISIÓN ANUAL"}));
    find<QListWidget>(notices, "DBGMesos").setCurrentRow(3);
    EXPECT_EQ(listed(), QStringList{"REVISIÓN ANUAL"});

    // Row 1 is July 2025, whose only notice is LIMPIEZA. Marking it must remove the month from the
    // pending list and add it to the marked one.
    find<QListWidget>(notices, "DBGMesos").setCurrentRow(1);
    expectQuestion("marcar el aviso", Answer::Yes);
    click(notices, "SpeedButton1");
    EXPECT_EQ(months("DBGMesos"), (QStringList{"Todos", "2025 - Marzo", "2024 - Marzo"}));
    click(notices, "tsMarcats");
    EXPECT_EQ(months("DBGMesosM"), (QStringList{"Todos", "2025 - Julio", "2024 - Marzo"}));
    EXPECT_EQ(listed(), (QStringList{"LIMPIEZA", "HECHO"}));
    expectQuestion("desmarcar el aviso", Answer::Yes);
    // Acts on LIMPIEZA, the first notice listed, and must store a blank rather than an empty
    // value.
    click(notices, "SpeedButton3");
    EXPECT_EQ(listed(), QStringList{"HECHO"});
    EXPECT_EQ(value("select avimarcat from avisos where avitext = 'LIMPIEZA'").toString(), " ");

    // The search keeps one patient's notices until the list is refreshed.
    click(notices, "tsPendents");
    find<QListWidget>(notices, "DBGMesos").setCurrentRow(0);
    onDialog("FConsultes", [](QDialog&) { typeKeys("PÉREZ\n"); });
    click(notices, "neCercar");
    EXPECT_EQ(listed(), (QStringList{"LIMPIEZA", "REVISIÓN ORTODONCIA"}));
    click(notices, "neRefrescar");
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(Recalls, ANoticeEnteredByHandTakesItsMonthAndPrintsItsLetter)
{
    TFAvisos& notices = open();
    click(notices, "neInsertar");
    EXPECT_FALSE(find<QListWidget>(notices, "DBGMesos").isEnabled());
    enter(notices, "EPAcient", "1");
    EXPECT_EQ(textOf(notices, "lTelefonos"), "977112233");
    enter(notices, "ETipus", "REV");
    enter(notices, "ETexte", "SEGUNDA FASE");
    type(notices, "EData", "12/05/2031");
    click(notices, "neGravar");
    // The date is read day first, so 12/05/2031 gives month 5. The code REV is stored as type 1,
    // and the mark starts as a blank.
    EXPECT_EQ(texts("select pacregistre, pachistorian, avimes, avimarcat, tavregistre from avisos "
                    "where avitext = 'SEGUNDA FASE'"),
              QStringList{"1|1|5| |1"});
    EXPECT_TRUE(months("DBGMesos").contains("2031 - Mayo"));

    onDialog("frxPreview", [](QDialog& preview) {
        const QString letter = printed(preview);
        EXPECT_THAT(letter.toStdString(), testing::HasSubstr("C/ MAYOR 1"));
        EXPECT_THAT(letter.toStdString(), testing::HasSubstr("Le recordamos que ha llegado el momento de su revisión"));
    });
    click(notices, "neFiltrar");
}

TEST_F(Recalls, AMonthsLettersAndLabelsTakeThatMonthOfEveryYearAndMarkWhatTheyPrinted)
{
    TFAvisos& notices = open();
    // Runs the management dialog for March with the given option. The question and the preview are
    // set up before BitBtn2 raises them; an empty check means that no preview is expected.
    const auto manage = [&](int choice, const std::function<void(const QString&)>& check) {
        onDialog("FGestion_Avisos", [=, this](QDialog& dialog) {
            EXPECT_EQ(textOf(dialog, "cbMes"), "Enero");
            choose(dialog, "cbMes", "Marzo");
            click(dialog, QString("rgOpcio%1").arg(choice));
            expectQuestion("Esta seguro", Answer::Yes);
            if (check)
                onDialog("frxPreview", [check](QDialog& preview) { check(printed(preview)); });
            click(dialog, "BitBtn2");
        });
        click(notices, "SpeedButton2");
    };
    manage(3, [](const QString& labels) {
        EXPECT_THAT(labels.toStdString(), testing::HasSubstr("C/ MAYOR 1"));
        // Three March notices are pending, but only two names are expected on the labels.
        EXPECT_EQ(labels.count("ANA GARCÍA") + labels.count("LUIS PÉREZ"), 2) << labels.toStdString();
    });
    // Labels leave the marks alone: HECHO is still the only marked notice.
    EXPECT_EQ(count("avisos where avimarcat = 'X'"), 1);
    manage(0, [](const QString& letters) {
        EXPECT_EQ(letters.count("Le recordamos"), 2) << "March of 2024 and of 2025, not the call";
    });
    // The letters marked the two type 1 notices of March. LLAMAR stays because its type takes no
    // letter, LIMPIEZA because it falls in July.
    EXPECT_EQ(texts("select avitext from avisos where avimarcat = ' ' order by avidata"),
              (QStringList{"LLAMAR", "LIMPIEZA"}));
    // Option 4 marks without printing, so LLAMAR goes too, and the open window must follow without
    // a refresh.
    manage(4, {});
    EXPECT_EQ(texts("select avitext from avisos where avimarcat = ' '"), QStringList{"LIMPIEZA"});
    EXPECT_EQ(listed(), QStringList{"LIMPIEZA"});
}
