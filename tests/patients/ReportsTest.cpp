/*
 * Tests how a template becomes a report, first through createReport and then through the editor
 * window. A template is RTF whose merge fields name items; creating a report reads their values
 * from the database for a patient, professional and visit and puts them in the text. The Reports
 * fixture stores such a template and keeps its key in modelKey, which create() passes on.
 * ReportEditor builds on it and works the window from inside dialog handlers, registered before
 * the call that opens it.
 */
#include "patients/reports/Reports.h"
#include "patients/reports/UEditorNou.h"
#include "platform/richtext/Formats.h"
#include "platform/richtext/Pages.h"
#include "platform/richtext/Rtf.h"
#include "platform/richtext/WordProcessor.h"

#include "support/Clinic.h"
#include "support/Tools.h"

#include <QComboBox>
#include <QTest>
#include <QTextBlock>

#include <gmock/gmock.h>

using namespace patients;
using testing::HasSubstr;

namespace {

// Builds an RTF merge field whose visible result is the name in braces; arg() fills both places,
// so EDAD gives the field EDAD showing {EDAD}. The braces are escaped because RTF uses them for
// groups.
QString field(const QString& name)
{
    return QString(R"({\field{\*\fldinst MERGEFIELD %1}{\fldrslt \{%1\}}})").arg(name);
}

/// A template with items in a paragraph and in a table cell, rich remarks, and two items that will be empty.
const QString model = R"({\rtf1\ansi{\header\pard Cl\'ednica )" + field("EMPRESA") + R"(\par}\pard Paciente: )" +
                      field("PACIENTE") + " (" + field("EDAD") + R"( a\'f1os) )" + field("TELEFONO2") + "|" +
                      field("TARIFA") + R"(\par\trowd\cellx3000\cellx9000)" + "\n" +
                      R"(\pard\intbl Visita\cell\pard\intbl )" + field("FECHA_VISITA") + R"(\cell\row\pard Notas: )" +
                      field("OBSERVACIONES") + R"(\par})";

class Reports : public Clinic {
protected:
    Reports()
    {
        // pactelefon2 is an empty string and no tariff is given, so the merge meets both an empty
        // and a null value.
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms, colegiado)
                values (1, 'SOL', 'ELENA', 'SOLER', '08/1234');
            insert into s_pacients (pacregistre, pachistorian, pacnom, paccognom1, pacnomcomplert, pacnaixement,
                                    pactelefon2)
                values (1, 7, 'ANA', 'GIL', 'GIL, ANA', '1990-05-02', '');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-10');)");
        // The remarks are RTF themselves, with one bold word to follow through the merge.
        db.execute("update visites set visobservacions = :t", {{"t", R"({\rtf1 Enc\'eda {\b inflamada}\par})"}});
        modelKey = reports::newTemplate(db, "Revisión", 0, reports::Medical, 0);
        // infestado = '1' marks the layout as current, which keeps createReport from converting
        // the template.
        db.execute("update informes set informe = :t, infestado = '1' where infregistre = :k",
                   {{"t", model}, {"k", modelKey}});
    }

    // Uses whatever template modelKey holds at the time. The title is longer than what gets
    // stored, so its cut can be checked.
    std::optional<reports::Created> create()
    {
        return reports::createReport(
            db, {modelKey, 1, 1, 1, "Informe de revisión de la paciente tras la visita", QDateTime({2026, 3, 10}, {})},
            0);
    }

    int modelKey = 0;
};

TEST_F(Reports, AReportMergesTheVisitIntoParagraphsAndCells)
{
    const auto created = create();
    ASSERT_TRUE(created);
    // The title is cut to 40 characters, the last one the blank after "tras". informe is still
    // null: the merged text is only returned, in created->stored.
    EXPECT_EQ(
        texts("select inftitulo, pacregistre, visregistre, plantilla, inftipodocumento, inftipodocumentotxt, "
              "informe is null from informes where infregistre = :k",
              {{"k", created->key}}),
        QStringList({QString("Informe de revisión de la paciente tras |1|1|%1|1|Informes médicos|1").arg(modelKey)}));
    richtext::PagedDocument report;
    report.setStored(created->stored);
    // U+200B has no width but would break the comparisons below.
    const QString text = report.body().toPlainText().remove(QChar(0x200B));
    EXPECT_THAT(text.toStdString(), HasSubstr("Paciente: GIL, ANA ("));
    EXPECT_THAT(text.toStdString(), HasSubstr("|"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Visita\n10/03/2026"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Notas: Encía inflamada"));
    EXPECT_TRUE(report.body().find("inflamada").charFormat().font().bold());
    EXPECT_EQ(report.header().toPlainText(),
              "Clínica " + value("select empnom from s_empreses order by empregistre").toString());

    // Texts stay items, the rich remark does not; empty and null values stay as invisible items.
    QStringList items;
    // A block's iterator runs over fragments, stretches of equal format, so an item is found by
    // the ItemName property of its format.
    for (QTextBlock block = report.body().begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(richtext::ItemName))
                items << it.fragment().charFormat().stringProperty(richtext::ItemName);
    EXPECT_EQ(items, QStringList({"PACIENTE", "EDAD", "TELEFONO2", "TARIFA", "FECHA_VISITA"}));
}

TEST_F(Reports, ATemplateOfTheOlderLayoutIsConvertedAndStoredBack)
{
    // A null infestado means the older layout. The page is Letter, 12240 by 15840 twips, with
    // narrow margins; conversion makes it A4 with side margins of 1134 twips, 2 cm.
    db.execute(R"(update informes set infestado = null,
                  informe = '{\rtf1\paperw12240\paperh15840\margl400\margr400 Texto\par}' where infregistre = :k)",
               {{"k", modelKey}});
    const auto created = create();
    ASSERT_TRUE(created);
    richtext::PagedDocument stored;
    stored.setStored(value("select informe from informes where infregistre = :k", {{"k", modelKey}}).toString());
    EXPECT_THAT(stored.stored().toStdString(), HasSubstr("\\paperw11906\\paperh16838\\margl1134\\margr1134"));
    EXPECT_EQ(value("select infestado from informes where infregistre = :k", {{"k", modelKey}}).toString(), "1");
    // An unknown template gives an empty result, not an exception.
    EXPECT_FALSE(reports::createReport(db, {9999, 1, 1, 1, "x", {}}, 0));
}

TEST_F(Reports, AnItemTheDatabaseLostLeavesNoReport)
{
    db.execute("update informes set informe = :t where infregistre = :k",
               {{"t", R"({\rtf1 )" + field("PERDIDO") + R"(\par})"}, {"k", modelKey}});
    const int before = count("informes");
    EXPECT_THROW(create(), std::runtime_error);
    EXPECT_EQ(count("informes"), before);
    // Reading with step 0 does not advance the generator. It stands one past modelKey because the
    // failed attempt drew a key, and Firebird generators are not rolled back.
    EXPECT_EQ(value("select gen_id(inf_comptador, 0) from rdb$database").toInt(), modelKey + 1);
}

TEST_F(Reports, CreatingAReportIsAllOrNothing)
{
    // Makes create() write twice, the converted template and the new report, so a failure between
    // them would show.
    db.execute("update informes set infestado = null where infregistre = :k", {{"k", modelKey}});
    expectAllOrNothing(db, [&] { create(); });
}

TEST_F(Reports, TheStarterTemplatesAreThereAndUseRealItems)
{
    const QStringList names = reports::itemNames(db);
    EXPECT_THAT(names, testing::IsSupersetOf({"PACIENTE", "PROFESIONAL", "FECHA_VISITA", "OBSERVACIONES", "EMPRESA"}));
    EXPECT_EQ(texts("select padre, infregistre, inftitulo from dame_plantillas_base where padre = -10 order by 2 desc"),
              QStringList({"-10|-1|Ámbito general", "-10|-2|Informes médicos", "-10|-3|Administración"}));
    // Rows without a patient are templates. Each becomes modelKey in turn, so create() merges it
    // and throws if it names an item the database lacks.
    for (const db::Row& row : db.select(
             "select infregistre from informes where pacregistre is null and infregistre <> :k", {{"k", modelKey}})) {
        modelKey = row["INFREGISTRE"].toInt();
        EXPECT_NO_THROW(create()) << modelKey;
    }
}

class ReportEditor : public Reports {
protected:
    // Constructed after the body of the Reports constructor, so the template and the visit already
    // exist.
    TFEditorNou editor;
};

TEST_F(ReportEditor, TemplatesTakeItemsAndNewOnesAnsweredNoLeaveNoRow)
{
    EXPECT_EQ(textOf(editor, "cbIdioma"), "es_ES");
    // A second editor is built to see the other language; the setting is put back afterwards
    // because FValors is global.
    FValors.Idioma = 0;
    EXPECT_EQ(textOf(TFEditorNou(), "cbIdioma"), "ca_ES");  // Spelling follows the user's language.
    FValors.Idioma = 1;
    const int before = count("informes");
    onDialog("FEditorNou", [&](QDialog&) {
        EXPECT_FALSE(isEnabled(editor, "ActualizaItems1"));
        auto& items = find<QComboBox>(editor, "cbItems");
        EXPECT_EQ(items.currentText(), "Items...");
        // "Items..." is the prompt, not an item, so inserting it leaves the text empty.
        click(editor, "InsertaItem1");
        EXPECT_TRUE(editor.processor().currentDocument().body().isEmpty());
        items.setCurrentText("PACIENTE");
        click(editor, "InsertaItem1");
        QTest::keyClicks(&editor.processor().currentEditor(), " fin");
        EXPECT_EQ(editor.processor().currentDocument().body().toPlainText(), "{PACIENTE} fin");
        // A second text in a tab of its own asks before its changes are lost.
        click(editor, "acNuevo");
        QTest::keyClicks(&editor.processor().currentEditor(), "borrador");
        expectQuestion("tiene cambios que se perderán", Answer::No);
        // Index 1 is the second tab. No keeps it and returns false; Yes discards it.
        EXPECT_FALSE(editor.processor().closeDocument(1));
        expectQuestion("tiene cambios que se perderán", Answer::Yes);
        EXPECT_TRUE(editor.processor().closeDocument(1));
        expectQuestion("Guardar el informe", Answer::No);
        editor.reject();
    });
    editor.NovaPlantilla("Alta", 0, 1);
    EXPECT_EQ(count("informes"), before);
}

TEST_F(ReportEditor, AReportIsSavedAndPrintedAsShown)
{
    int key = 0;
    onDialog("FEditorNou", [&](QDialog&) {
        // A report has its values merged already, so items can be refreshed but not inserted.
        EXPECT_FALSE(isEnabled(editor, "InsertaItem1"));
        EXPECT_TRUE(isEnabled(editor, "ActualizaItems1"));
        // Changed while the editor is open, so the new surname can only come from the refresh.
        db.execute("update s_pacients set paccognom2 = 'PONS' where pacregistre = 1");
        expectQuestion("valores de los ítems", Answer::Yes);
        click(editor, "ActualizaItems1");
        EXPECT_THAT(editor.processor().currentDocument().body().toPlainText().toStdString(),
                    HasSubstr("GIL PONS, ANA"));
        expectQuestion("Guardar el informe", Answer::Third);
        editor.reject();
    });
    key = editor.Obrir(modelKey, 1, 1, 1, "Revisión", QDateTime({2026, 3, 10}, {}));
    ASSERT_GT(key, 0);
    const QString stored = value("select informe from informes where infregistre = :k", {{"k", key}}).toString();
    EXPECT_THAT(stored.toStdString(), HasSubstr("GIL PONS, ANA"));
    EXPECT_THAT(stored.toStdString(), HasSubstr("\\paperw11906"));

    richtext::PagedDocument report;
    report.setStored(stored);
    const QString printed = QString::fromStdString(pdfText(report.toPdf(), {}));
    EXPECT_THAT(printed.toStdString(), HasSubstr("GIL PONS, ANA"));
    EXPECT_THAT(printed.toStdString(), HasSubstr("Clínica"));
    // No brace may be left, as that would be the name of an unfilled item.
    EXPECT_THAT(printed.toStdString(), testing::Not(HasSubstr("{")));
    EXPECT_THAT(printed.toStdString(), HasSubstr("10/03/2026"));

    // Opened again and closed unchanged, it asks nothing.
    TFEditorNou again;
    onDialog("FEditorNou", [&](QDialog&) { again.reject(); });
    again.EditaInforme(key);
}

using ReportEditorScreenshots = ReportEditor;

TEST_F(ReportEditorScreenshots, Window)
{
    onDialog("FEditorNou", [&](QDialog&) {
        editor.processor().chooseZoom("PageWidth");
        screenshot(editor, "report-editor");
        // Answering No keeps the screenshot from leaving a report behind.
        expectQuestion("Guardar el informe", Answer::No);
        editor.reject();
    });
    editor.Obrir(1, 1, 1, 1, "Informe clínico", QDateTime({2026, 3, 10}, {}));
}

}  // namespace
