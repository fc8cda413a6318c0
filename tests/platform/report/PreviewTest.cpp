#include "Reports.h"
#include "platform/base/Files.h"
#include "platform/os/Programs.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/report/exports/Export.h"
#include "platform/report/preview/PreviewView.h"
#include "platform/report/preview/PreviewWindow.h"
#include "support/SmtpServer.h"
#include "support/Ui.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

namespace report {
namespace {

/// Three hundred numbers, a line each, with an outline entry for every ten.
const QByteArray tens = R"(<report><data><groupheader by="TEN" outline="Decena [TEN]"><text>Decena [TEN]</text>
    </groupheader><text>Número [N]</text></data></report>)";

class Preview : public testing::Test {
protected:
    Preview() : layout(readTemplate(tens)), data(numbers(300)) {}

    PreviewWindow& open(bool editable = false)
    {
        Document document = prepare(layout, data);
        document.title = "Números";
        window.emplace(std::move(document), PreviewOptions{.editable = editable, .layout = layout, .data = data});
        showWindow(*window);
        return *window;
    }
    const Document& shown() { return window->document(); }

    Template layout;
    Data data;
    std::optional<PreviewWindow> window;
    QString folder = QDir::temp().filePath(QString("preview-%1").arg(QCoreApplication::applicationPid()));
};

TEST_F(Preview, PagesAreReachedByNumberOutlineAndSearch)
{
    open();
    ASSERT_GT(shown().sheets.size(), 2u);
    auto& outline = find<QTreeWidget>(*window, "tvEsquema");
    ASSERT_EQ(outline.topLevelItemCount(), 30);
    EXPECT_TRUE(isShown(*window, "tvEsquema"));
    QTreeWidgetItem* last = outline.topLevelItem(29);
    emit outline.itemActivated(last, 0);
    EXPECT_EQ(window->view().currentSheet(), shown().outline[29].sheet);

    enter(*window, "ePagina", "2");
    EXPECT_EQ(window->view().currentSheet(), 1);
    EXPECT_EQ(textOf(*window, "lbPaginas"), QString("de %1").arg(shown().sheets.size()));

    type(*window, "eBuscar", "número 299");
    press(Qt::Key_Return);
    EXPECT_EQ(window->view().currentSheet(), int(shown().sheets.size()) - 1);
}

TEST_F(Preview, SavedReportsLoadAsTheyWereAndPagesCanBeSetUpAgain)
{
    QDir().mkpath(folder);
    open();
    const QString text = QString(exported(shown(), Format::Text));
    answerFileDialog(folder + "/numeros");
    click(*window, "btGuardar");
    ASSERT_TRUE(QFile::exists(folder + "/numeros.informe"));

    onDialog("FPaginaPreview", [](QDialog& setup) {
        choose(setup, "cbOrientacion", "Apaisada");
        choose(setup, "cbPapel", "A5");
        screenshot(setup, "report-page-setup");
        click(setup, "sbAceptar");
    });
    click(*window, "btConfigurar");
    EXPECT_TRUE(shown().sheets[0].paper.width() > shown().sheets[0].paper.height());
    EXPECT_NEAR(shown().sheets[0].paper.width(), 210 * mm, 1);

    answerFileDialog(folder + "/numeros.informe");
    click(*window, "btAbrir");
    EXPECT_EQ(QString(exported(shown(), Format::Text)), text);
    EXPECT_EQ(window->windowTitle(), "numeros");
    EXPECT_FALSE(isShown(*window, "btConfigurar")) << "a loaded report has no data to prepare again";
    QDir(folder).removeRecursively();
}

TEST_F(Preview, APreparedReportIsEditedWhereThatIsAllowed)
{
    open(false);
    EXPECT_FALSE(isShown(*window, "btEditar"));
    window.reset();
    open(true);
    const size_t marks = shown().sheets[0].marks.size();
    onDialog("frxDesigner", [](QDialog& dialog) {
        auto& designer = dynamic_cast<DesignerWindow&>(dialog);
        designer.design().select(0, {0});
        click(dialog, "btEliminar");
    });
    click(*window, "btEditar");
    EXPECT_EQ(shown().sheets[0].marks.size(), marks - 1);
    EXPECT_EQ(shown().title, "Números");
}

TEST(EmbeddedPreview, AClickOnANamedObjectGivesItsNameAndTags)
{
    PreviewView view;
    view.resize(900, 700);
    showWindow(view);
    view.setDocument(prepare(readTemplate(R"(<report><data>
        <text name="cita" tag="N * 10" tagtext="Cita [N]">Número [N]</text><text>Sin nombre [N]</text>
        </data></report>)"),
                             numbers(3)));
    std::vector<std::tuple<QString, qint64, QString>> clicks;
    QObject::connect(&view, &PreviewView::objectClicked, [&](const QString& name, qint64 tag, const QString& text) {
        clicks.emplace_back(name, tag, text);
    });
    const auto clickOn = [&](const QString& text) {
        const Sheet& sheet = view.document().sheets.at(0);
        const auto mark = std::ranges::find(sheet.marks, text, &Mark::text);
        ASSERT_NE(mark, sheet.marks.end()) << text.toStdString();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.toViewport(0, mark->rect).center().toPoint());
    };
    clickOn("Número 2");
    clickOn("Sin nombre 2");
    EXPECT_THAT(clicks, testing::ElementsAre(std::tuple(QString("cita"), qint64(20), QString("Cita 2"))));
}

TEST_F(Preview, GoesOutAsAFileToOpenOrByMail)
{
    std::vector<os::Launch> launches;
    os::setLauncher([&](const os::Launch& launch) { launches.push_back(launch); });
    open();
    click(*window, "btExportacionRapida");
    os::setLauncher({});
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(readFile(launches[0].target).startsWith("%PDF"));
    QFile::remove(launches[0].target);

    const support::SmtpServer server;
    onDialog("FCorreoPreview", [&](QDialog& mail) {
        type(mail, "ePara", "ana@example.org");
        type(mail, "eRemitente", "clinica@example.org");
        type(mail, "eServidor", server.host());
        type(mail, "ePuerto", QString::number(server.port()));
        type(mail, "mmTexto", "Adjunto");
        screenshot(mail, "report-mail");
        click(mail, "sbEnviar");
    });
    click(*window, "mnCorreo");
    ASSERT_EQ(server.mails().size(), 1);
    const QList<support::MimePart> parts = server.mails()[0].parts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1].type(), "application/pdf");
    EXPECT_TRUE(parts[1].content.startsWith("%PDF"));
}

}  // namespace
}  // namespace report
