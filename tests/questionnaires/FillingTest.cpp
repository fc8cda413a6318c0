#include "Fixtures.h"
#include "platform/base/Error.h"
#include "platform/report/preview/PreviewWindow.h"
#include "questionnaires/chooser/TreeIcons.h"
#include "questionnaires/filling/UfrZezozudadaruz.h"
#include "questionnaires/items/ListItems.h"
#include "questionnaires/items/TextItems.h"
#include "support/Database.h"
#include "support/Ui.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

#include <tuple>

using namespace questionnaires;
using questionnaires::testing::openOnVisit;

namespace {

/// The frame on the sample's anamnesis (model 1, with containers) for patient 1, in a visit.
class Filling : public SampleDatabaseTest {
protected:
    Filling()
        : frame(db, {.user = 1,
                     .ask =
                         [this](const QString& question) {
                             questions << question;
                             return true;
                         },
                     .audit = [this](const QString&, const QString& operation, const QString& remark,
                                     int) { audits << operation + "|" + remark; }})
    {
        frame.professional = 2;
        frame.caption = "Visita";
        openOnVisit(frame);
    }

    int instances() { return count("cs_encuestas where pacregistre = 1"); }
    QString shortAnswer(const QString& name)
    {
        return value("select valor_texto_corto from cs_encuestas_datos where nombre = :name and id_cuestionari = 1 "
                     "and id_encuesta = (select max(id_encuesta) from cs_encuestas where id_cuestionari = 1)",
                     {{"name", name}})
            .toString();
    }
    QLineEdit& edit(const QString& name) { return find<QLineEdit>(frame, name); }

    QStringList questions;
    QStringList audits;
    TfrZezozudadaruz frame;
};

}  // namespace

TEST_F(Filling, ANewQuestionnaireIsFilledSavedAndSelectedWhileTheHostIsHeld)
{
    QSignalSpy editing(&frame, &TfrZezozudadaruz::editingChanged);
    const int before = instances();
    frame.CuestionarioDirecto(1);
    ASSERT_EQ(editing.count(), 1);
    EXPECT_TRUE(editing[0][0].toBool());
    EXPECT_FALSE(isShown(frame, "sbNuevaEnc") && isEnabled(frame, "sbNuevaEnc"));
    EXPECT_FALSE(isEnabled(frame, "dxDBTreeView2"));

    type(frame, "AlergiasA", "Penicilina");
    click(frame, "sbGrabaCue");
    EXPECT_EQ(editing.count(), 2);
    EXPECT_FALSE(frame.isEditing());
    EXPECT_EQ(instances(), before + 1);
    EXPECT_EQ(shortAnswer("AlergiasA"), "Penicilina");
    EXPECT_EQ(frame.tree()["ID_ENCUESTA"].toInt(), value("select max(id_encuesta) from cs_encuestas "
                                                         "where id_cuestionari = 1")
                                                       .toInt());
    EXPECT_EQ(edit("AlergiasA").text(), "Penicilina");
    EXPECT_EQ(audits,
              QStringList{"NUEVO CUESTIONARIO|" + frame.page().questionnaireData().value(Tdato::NombreCuestionario)});
}

TEST_F(Filling, TheDirectOpeningKeepsToTheChecksOfNew)
{
    QDate asked;
    TfrZezozudadaruz late(db, {.user = 1, .dataModifiable = [&](QDate date) {
                                   asked = date;
                                   return false;
                               }});
    late.visit = 5;
    late.date = QDateTime(QDate(2030, 5, 6), QTime(9, 30));
    late.Abrir(1, "GV");
    late.CuestionarioDirecto(1);
    EXPECT_EQ(asked, QDate(2030, 5, 6));
    EXPECT_FALSE(late.isEditing());

    frame.visit = 0;
    frame.CuestionarioDirecto(1);
    EXPECT_FALSE(frame.isEditing());
    frame.visit = 5;
    frame.editable = false;
    frame.CuestionarioDirecto(1);
    EXPECT_FALSE(frame.isEditing());
}

TEST_F(Filling, OutsideEditingTheItemsTakeNoInputAndCancelRestoresTheStoredAnswers)
{
    frame.CuestionarioDirecto(1);
    type(frame, "AlergiasA", "Penicilina");
    click(frame, "sbGrabaCue");

    // Looked at, an item does not keep the focus.
    EXPECT_THROW(type(frame, "AlergiasA", "Otra"), Error);
    EXPECT_FALSE(frame.page().isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(edit("AlergiasA").text(), "Penicilina");

    click(frame, "sbModificaEnc");
    EXPECT_TRUE(frame.isEditing());
    type(frame, "AlergiasA", "Otra");
    EXPECT_EQ(edit("AlergiasA").text(), "Otra");
    click(frame, "sbCancelaCue");
    EXPECT_FALSE(frame.isEditing());
    EXPECT_EQ(edit("AlergiasA").text(), "Penicilina");
    EXPECT_EQ(shortAnswer("AlergiasA"), "Penicilina");
}

TEST_F(Filling, AFailedSaveKeepsEditingWithTheAnswersOnThePageAndAuditsNothing)
{
    frame.CuestionarioDirecto(1);
    type(frame, "AlergiasA", "Penicilina");
    const int before = instances();
    db.failStatement(4);
    onDialog("", [](QDialog&) {});
    click(frame, "sbGrabaCue");
    EXPECT_TRUE(frame.isEditing());
    EXPECT_EQ(instances(), before);
    EXPECT_EQ(edit("AlergiasA").text(), "Penicilina");
    EXPECT_TRUE(audits.isEmpty());
    click(frame, "sbGrabaCue");
    EXPECT_EQ(instances(), before + 1);
}

TEST_F(Filling, AStoredRowThatCannotBeReadShowsNothingAndDeletingAsksFirst)
{
    frame.CuestionarioDirecto(1);
    click(frame, "sbGrabaCue");
    const int instance = frame.tree()["ID_ENCUESTA"].toInt();
    run("update cs_encuestas_datos set propiedades = '{\"item\": 1, \"class\": \"CuadroTexto\"' "
        "where id_cuestionari = 1 and nombre = 'AlergiasA';");
    EXPECT_THROW(frame.page().loadInstance(1, instance), Error);
    EXPECT_FALSE(frame.page().isLoaded());
    EXPECT_EQ(frame.page().items().size(), 0);

    const int before = instances();
    click(frame, "sbBorraEnc");
    EXPECT_EQ(questions, QStringList{"Borrar el cuestionario?"});
    EXPECT_EQ(instances(), before - 1);
    EXPECT_EQ(
        count("cs_encuestas_datos where id_cuestionari = 1 and id_encuesta = :instance", {{"instance", instance}}), 0);
    EXPECT_EQ(audits.last().section('|', 0, 0), "BORRA CUESTIONARIO");
}

TEST_F(Filling, TheSavedQuestionnaireIsPreviewedAndItsPdfHoldsItsAnswers)
{
    EXPECT_FALSE(isEnabled(frame, "SBImpEnc"));
    frame.CuestionarioDirecto(1);
    type(frame, "AlergiasA", "Penicilina");
    EXPECT_FALSE(isEnabled(frame, "SBImpEnc"));
    click(frame, "sbGrabaCue");
    EXPECT_TRUE(isEnabled(frame, "SBImpEnc"));
    int sheets = 0;
    onDialog("frxPreview", [&](QDialog& preview) {
        sheets = int(dynamic_cast<report::PreviewWindow&>(preview).document().sheets.size());
    });
    click(frame, "SBImpEnc");
    EXPECT_GE(sheets, 1);
    EXPECT_TRUE(frame.CreaPDF().startsWith("%PDF"));
}

TEST_F(Filling, DuplicatingOpensTheCopyForEditingWithTheAnswersOfTheSource)
{
    frame.CuestionarioDirecto(1);
    type(frame, "AlergiasA", "Penicilina");
    click(frame, "sbGrabaCue");
    const int source = frame.tree()["ID_ENCUESTA"].toInt();
    click(frame, "SBDuplicacue");
    EXPECT_TRUE(frame.isEditing());
    EXPECT_EQ(frame.tree()["ID_ENCUESTA"].toInt(), source + 1);
    EXPECT_EQ(edit("AlergiasA").text(), "Penicilina");
    type(frame, "AlergiasA", "Látex");
    click(frame, "sbGrabaCue");
    EXPECT_EQ(shortAnswer("AlergiasA"), "Látex");
    EXPECT_EQ(value("select valor_texto_corto from cs_encuestas_datos where nombre = 'AlergiasA' "
                    "and id_cuestionari = 1 and id_encuesta = :source",
                    {{"source", source}})
                  .toString(),
              "Penicilina");
}

TEST_F(Filling, ANewQuestionnaireShowsThePatientsDataAndTheAgeAtItsOwnDate)
{
    run("update s_pacients set pacnaixement = date '2000-05-07' where pacregistre = 1;");
    frame.CuestionarioDirecto(3);
    const QString name = value("select pacnomcomplert from s_pacients where pacregistre = 1").toString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(edit("Paciente").text(), name);
    EXPECT_FALSE(edit("Paciente").isEnabled());
    // The day before the thirtieth birthday.
    EXPECT_EQ(edit("Edad").text(), "29");
}

TEST(QuestionnaireAge, WholeYearsToTheDay)
{
    struct Case {
        QDate birth, day;
        int years;
    };
    for (const Case& c :
         {Case{{2000, 5, 7}, {2030, 5, 6}, 29}, Case{{2000, 5, 7}, {2030, 5, 7}, 30},
          Case{{2000, 2, 29}, {2001, 2, 28}, 0}, Case{{2030, 1, 1}, {2020, 1, 1}, 0}, Case{{}, {2030, 1, 1}, 0}})
        EXPECT_EQ(ageAt(c.birth, c.day), c.years) << c.birth.toString().toStdString();
}

TEST_F(Filling, ADetailListFollowsItsMasterInsideAContainerOrOnThePage)
{
    for (const auto& [model, masterName, detailName] :
         {std::tuple{1, "ZonaDolor", "DetalleDolor"}, {3, "GrupoFarmaco", "Farmaco"}}) {
        SCOPED_TRACE(masterName);
        frame.CuestionarioDirecto(model);
        auto& master = find<QComboBox>(frame, masterName);
        auto& detail = find<QComboBox>(frame, detailName);
        ASSERT_GE(master.count(), 2);
        for (int index : {0, 1}) {
            master.setCurrentIndex(index);
            const QStringList expected =
                texts("select d.titulo from cs_opciones_detalle d join cs_opciones_maestras m on m.id_relacion = "
                      "d.id_relacion and m.id_opcion_maestra = d.id_opcion_maestra join cs_combos_relaciones r on "
                      "r.id_relacion = m.id_relacion where m.titulo = :master and r.nombre = :list order by d.orden",
                      {{"master", master.currentText()}, {"list", static_cast<ListaDesplegable&>(master).Opciones()}});
            QStringList shown;
            for (int n = 0; n < detail.count(); ++n)
                shown << detail.itemText(n);
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(shown, expected);
        }
        click(frame, "sbCancelaCue");
    }
}

TEST_F(Filling, SelectingAQuestionnaireRefreshesItsStoredDataUnlessItIsSentToBeSigned)
{
    frame.CuestionarioDirecto(3);
    click(frame, "sbGrabaCue");
    const int instance = frame.tree()["ID_ENCUESTA"].toInt();
    const auto stored = [&] {
        return value("select valor_texto_corto from cs_encuestas_datos where id_cuestionari = 3 "
                     "and id_encuesta = :instance and nombre = 'Paciente'",
                     {{"instance", instance}})
            .toString();
    };
    run("update s_pacients set pacnom = 'RENOMBRADA' where pacregistre = 1;");
    const QString renamed = value("select pacnomcomplert from s_pacients where pacregistre = 1").toString();
    ASSERT_NE(stored(), renamed);

    const auto reopen = [&] {
        TfrZezozudadaruz refreshing(db, {.user = 1, .refreshStoredData = true});
        refreshing.Abrir(1, "GV");
        refreshing.tree().locate({{"ID_CUESTIONARI", 3}, {"ID_ENCUESTA", instance}});
        settle();
    };
    run(QString("insert into s_se_documents (sdoregistre, estat) values (9001, 1); "
                "update cs_encuestas set sdoregistre = 9001 where id_cuestionari = 3 and id_encuesta = %1;")
            .arg(instance));
    reopen();
    EXPECT_NE(stored(), renamed) << "a questionnaire waiting for its signature stays as sent";
    run("update s_se_documents set estat = 3 where sdoregistre = 9001;");
    reopen();
    EXPECT_EQ(stored(), renamed);
    EXPECT_EQ(value("select prfregistre from cs_encuestas where id_cuestionari = 3 and id_encuesta = :instance",
                    {{"instance", instance}})
                  .toInt(),
              2);
}

TEST_F(Filling, TheShownQuestionnaireIsOfferedToBeMailedAsItsPdfWithBothIds)
{
    EXPECT_FALSE(isShown(frame, "sbMail")) << "without a mail service there is no button";
    std::optional<QuestionnaireMail> offered;
    TfrZezozudadaruz mailing(db, {.user = 1, .mail = [&](const QuestionnaireMail& mail) { offered = mail; }});
    mailing.visit = 5;
    mailing.professional = 2;
    mailing.date = QDateTime(QDate(2030, 5, 6), QTime(9, 30));
    showWindow(mailing);
    mailing.Abrir(1, "GV");
    EXPECT_FALSE(isEnabled(mailing, "sbMail"));
    mailing.CuestionarioDirecto(1);
    type(mailing, "AlergiasA", "Penicilina");
    click(mailing, "sbGrabaCue");
    ASSERT_TRUE(isEnabled(mailing, "sbMail"));
    click(mailing, "sbMail");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->model, 1);
    EXPECT_EQ(offered->instance, mailing.tree()["ID_ENCUESTA"].toInt());
    EXPECT_EQ(offered->patient, 1);
    EXPECT_EQ(offered->professional, 2);
    EXPECT_EQ(offered->subject, "06/05/2030 09:30");
    EXPECT_TRUE(offered->pdf.startsWith("%PDF"));
}

TEST_F(Filling, ASignatureRequestLocksTheQuestionnaireUntilItIsRejected)
{
    QList<QuestionnaireSignature> asked;
    int next = 900;
    TfrZezozudadaruz signing(db, {.user = 1, .sign = [&](const QuestionnaireSignature& signature) {
                                      asked << signature;
                                      db::Transaction transaction(db);
                                      db.execute("insert into s_se_documents (sdoregistre, id_rsv, estat) "
                                                 "values (:id, :id, 1)",
                                                 {{"id", ++next}});
                                      signature.link(db, next);
                                      transaction.commit();
                                      return true;
                                  }});
    frame.hide();
    TfrZezozudadaruz& frame = signing;
    frame.professional = 2;
    openOnVisit(frame);
    frame.CuestionarioDirecto(1);
    click(frame, "sbGrabaCue");
    const int instance = frame.tree()["ID_ENCUESTA"].toInt();
    const auto request = [&] {
        return db.selectValue("select sdoregistre from cs_encuestas where id_cuestionari = 1 and id_encuesta = :i",
                              {{"i", instance}});
    };

    click(frame, "sbFirmar");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].professional, 2);
    EXPECT_EQ(asked[0].patient, 1);
    EXPECT_TRUE(asked[0].pdf.startsWith("%PDF"));
    EXPECT_EQ(request().toInt(), 901);
    EXPECT_THAT(textOf(frame, "lFirmado").toStdString(), ::testing::HasSubstr("Enviado"));
    for (const char* locked : {"sbModificaEnc", "sbBorraEnc", "sbFirmar", "sbMail"})
        EXPECT_FALSE(isEnabled(frame, locked)) << locked;
    EXPECT_TRUE(isEnabled(frame, "SBDuplicacue"));

    for (const int state : {2, 6}) {
        db.execute("update s_se_documents set estat = :state where sdoregistre = 901", {{"state", state}});
        frame.tree().close();
        frame.Abrir(1, "GV");
        frame.tree().locate({{"ID_CUESTIONARI", 1}, {"ID_ENCUESTA", instance}});
        EXPECT_FALSE(isEnabled(frame, "sbModificaEnc")) << state;
    }
    // The tree shows it as sent to be signed.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    EXPECT_EQ(picture(find<QTreeWidget>(frame, "dxDBTreeView2").currentItem()->icon(0)), picture(instanceTreeIcon(4)));
    // Rejected, it is signed again under a new request.
    db.execute("update s_se_documents set estat = 3 where sdoregistre = 901");
    frame.tree().close();
    frame.Abrir(1, "GV");
    frame.tree().locate({{"ID_CUESTIONARI", 1}, {"ID_ENCUESTA", instance}});
    ASSERT_TRUE(isEnabled(frame, "sbFirmar"));
    click(frame, "sbFirmar");
    EXPECT_EQ(request().toInt(), 902);
}

TEST_F(Filling, PrintingWithoutPreviewIsTheUsersChoiceTheNextTimeToo)
{
    find<QAction>(frame, "SINprevisualizacin1").trigger();
    EXPECT_EQ(value("select registro from s_usuaris_config where usrregistre = 1 and modulo = 'ZEZOZUDADARUZ' "
                    "and proceso = 'NO_PREVISUALIZA'")
                  .toInt(),
              1);
    TfrZezozudadaruz later(db, {.user = 1});
    later.Abrir(1, "GV");
    EXPECT_TRUE(find<QAction>(later, "SINprevisualizacin1").isChecked());
    find<QAction>(later, "SINprevisualizacin1").trigger();
    TfrZezozudadaruz again(db, {.user = 1});
    again.Abrir(1, "GV");
    EXPECT_FALSE(find<QAction>(again, "SINprevisualizacin1").isChecked());
}
