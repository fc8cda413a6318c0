/*
 * Tests the window that lists signature requests: its filters, its patient choice, its rights, and
 * deleting or sending again. The fixture stores seven requests, one in each state and one with
 * none, shared between two patients, and the tests compare what is listed as a short string of
 * title numbers. Questions and messages are announced before the click that raises them, and runs
 * of the companion program are read from launches. Two further fixtures take a picture of the list
 * and try the filters and the printed consent on the sample clinic.
 */
#include "Store.h"
#include "controls/grid/DadesGrid.h"
#include "controls/grid/GridSizing.h"
#include "core/windows/ModuleWindows.h"
#include "listings/ULlistats.h"
#include "patients/signatures/USignatures.h"
#include "support/Listings.h"

#include <QCheckBox>

namespace {

class SignatureList : public StoreTest {
protected:
    SignatureList()
    {
        // The second patient is inactive and has number 1240, so moving to the next patient can be
        // told by both the number and the inactive label.
        other = db.call("insert into s_pacients (pacregistre, pachistorian, pac_historia_visible, pacnom, paccognoms, "
                        "pacnomcomplert, inactiu) values (next value for c_pacients, 1240, 1240, 'PERE', 'ROCA', "
                        "'ROCA, PERE', 1) returning pacregistre")[0]
                    .toInt();
        db.execute("update s_pacients set pac_historia_visible = pachistorian where pacregistre = :id",
                   {{"id", patient}});
        // One request in each state, and one not sent yet; the older first.
        const QList<std::optional<int>> states{1, 2, 3, 4, 5, 6, std::nullopt};
        // The index decides everything about a request. Index 4 gives key 104, titled Documento 5,
        // for `patient`, sent at 10:04, in state 5 and so the only one with an error text. Odd
        // indexes go to `other`, which therefore has the even titles.
        for (int at = 0; at < states.size(); ++at) {
            const int key = 100 + at;
            db.execute("insert into documents (docregistre, document) values (:id, '%PDF-1.4 x')", {{"id", key}});
            db.execute("insert into s_se_documents (sdoregistre, pacregistre, sedregistre, enviat_usr, enviat_data, "
                       "signatures, document, estat, error) values (:id, :patient, 1, 0, "
                       "dateadd(:at minute to timestamp '2026-03-02 10:00'), 1, :title, :estat, :error)",
                       {{"id", key},
                        {"patient", at % 2 ? other : patient},
                        {"at", at},
                        {"title", QString("Documento %1").arg(at + 1)},
                        {"estat", states[at] ? db::Value(*states[at]) : db::Value()},
                        {"error", states[at] == 5 ? db::Value("El servicio no responde") : db::Value()}});
        }
    }

    // The window opens on its default filter, and the caller closes it at the end of the test.
    TFSignatures& open()
    {
        auto& window = *ObrirFormulari<TFSignatures>();
        showWindow(window);
        return window;
    }
    /// The titles listed, in order.
    static QString listed(TFSignatures& window)
    {
        // Dropping the first word turns "Documento 5" into "5", so a whole list can be compared as
        // "5,4,3".
        QStringList titles;
        for (const data::Record row : window.TSignatures)
            titles << row["DOCUMENT"].toString().section(' ', 1);
        return titles.join(',');
    }
    // Makes the request with that title the current one, so that the buttons speak of it. The
    // assertion leaves only this helper when the title is not listed; the calling test still goes
    // on.
    static void moveTo(TFSignatures& window, const QString& title)
    {
        ASSERT_TRUE(window.TSignatures.locate("DOCUMENT", title));
        settle();
    }

    int other = 0;
};

TEST_F(SignatureList, EachFilterListsItsStatesNewestFirstForAllOrOnePatient)
{
    TFSignatures& window = open();
    EXPECT_EQ(listed(window), "1") << "it opens on the pending ones";
    // Documento n is in state n, so the expected titles are the states too: rgDocumentos1 lists
    // state 3 and rgDocumentos2 state 2. Documento 6 and Documento 7, which has no state, appear
    // under no filter, not even the wide rgDocumentos5. The filter the window opens on comes last,
    // so that clicking it is a change.
    const struct {
        const char* choice;
        const char* titles;
    } filters[] = {{"rgDocumentos1", "3"}, {"rgDocumentos2", "2"},         {"rgDocumentos3", "4"},
                   {"rgDocumentos4", "5"}, {"rgDocumentos5", "5,4,3,2,1"}, {"rgDocumentos0", "1"}};
    for (const auto& [choice, titles] : filters) {
        click(window, choice);
        EXPECT_EQ(listed(window), titles) << choice;
    }

    click(window, "rgDocumentos5");
    EXPECT_FALSE(isEnabled(window, "chSoloPaciente")) << "no patient chosen yet";
    window.selectPatient(patient);
    EXPECT_EQ(textOf(window, "lPaciente"), "GARCÍA LÓPEZ, ANA");
    EXPECT_FALSE(isShown(window, "lInactivo"));
    // The patient's requests are Documento 1, 3, 5 and 7, and the last is left out because it has
    // no state.
    click(window, "chSoloPaciente");
    EXPECT_EQ(listed(window), "5,3,1");
    // Moving to the next patient must list that patient's requests at once, without ticking the
    // box again.
    click(window, "bSiguiente");
    EXPECT_EQ(textOf(window, "lHistoria"), "1240");
    EXPECT_TRUE(isShown(window, "lInactivo"));
    EXPECT_EQ(listed(window), "4,2");
    click(window, "bAnterior");
    EXPECT_EQ(listed(window), "5,3,1");
    window.close();
}

TEST_F(SignatureList, FailedRequestsSayWhyAndGoWithoutTheCompanion)
{
    TFSignatures& window = open();
    click(window, "rgDocumentos5");
    moveTo(window, "Documento 4");
    EXPECT_FALSE(isEnabled(window, "bEliminar")) << "deleted at the service already";
    EXPECT_FALSE(isEnabled(window, "bReenviar"));
    EXPECT_FALSE(isShown(window, "lHash"));
    moveTo(window, "Documento 5");
    EXPECT_TRUE(isShown(window, "lHash"));
    EXPECT_EQ(textOf(window, "lHash"), "El servicio no responde");
    EXPECT_TRUE(isEnabled(window, "bReenviar"));

    // The question has to be expected before the click, since the click does not return until it
    // is answered.
    expectQuestion("Quieres borrar este documento ?", Answer::Yes);
    click(window, "bEliminar");
    // A request that failed is deleted here alone: the request and its document go, the audit gets
    // one entry, and no companion is run.
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(count("s_se_documents where sdoregistre = 104"), 0);
    EXPECT_EQ(count("documents where docregistre = 104"), 0);
    EXPECT_EQ(listed(window), "4,3,2,1");
    EXPECT_EQ(audited("Firma electrónica", "BORRAR DOC. ERROR"), 1);

    // Without the companion a deletion at the service is not announced, and the request stays.
    moveTo(window, "Documento 1");
    expectQuestion("PENDIENTES de firmar", Answer::Yes);
    expectMessage("No está instalado");
    click(window, "bEliminar");
    EXPECT_EQ(count("s_se_documents where sdoregistre = 100 and estat = 1"), 1);
    EXPECT_EQ(audited("Firma electrónica", "BORRAR DOC. PENDIENTE FIRMA"), 0);
    window.close();
}

TEST_F(SignatureList, TheUserColumnShowsEveryUsersWholeName)
{
    // Ten capitals, as wide as a user's name may be, run wider than the ten digits a width in characters counts.
    const int wide = db.call("insert into s_usuaris (usrregistre, usrnom) values (next value for c_usuaris, "
                             "'MONTSERRAT') returning usrregistre")[0]
                         .toInt();
    // Requests 101 and 103 get the wide name and the others keep user 0, so the column holds both
    // names checked at the end.
    db.execute("update s_se_documents set enviat_usr = :user where sdoregistre in (101, 103)", {{"user", wide}});
    TFSignatures& window = open();
    click(window, "rgDocumentos5");
    auto* grid = window.findChild<TDadesGrid*>("DBGrid1");
    ASSERT_TRUE(grid);
    const QFontMetricsF metrics(grid->font());
    QStringList names;
    for (int row = 0; row < window.TSignatures.recordCount(); ++row) {
        const QString name = grid->cellText(row, "USRNOM");
        names << name;
        // The name is measured in the grid's own font and must fit between the padding on both
        // sides of the cell.
        EXPECT_LE(metrics.horizontalAdvance(name), grid->cellRect(row, "USRNOM").width() - 2 * controls::cellPadding)
            << name.toStdString();
    }
    EXPECT_TRUE(names.contains("MONTSERRAT") && names.contains("SUPERVISOR")) << names.join(',').toStdString();
    window.close();
}

TEST_F(SignatureList, TheRightsCanTakeDeletingAway)
{
    // A failed request can be deleted when the right is there, as another test does with Documento
    // 5, so here the disabled button comes from the right alone. The button stays in sight, and
    // sending again is not touched.
    denyRight("TFSignatures", "bEliminar", "enabled");
    TFSignatures& window = open();
    click(window, "rgDocumentos4");
    EXPECT_TRUE(isShown(window, "bEliminar"));
    EXPECT_FALSE(isEnabled(window, "bEliminar"));
    EXPECT_TRUE(isEnabled(window, "bReenviar"));
    window.close();
}

TEST_F(SignatureList, TheCompanionDeletesPollsAndSendsAgain)
{
    // The companion must be installed before anything is clicked, because without it a deletion at
    // the service is refused with a message.
    installProgram("penloft");
    TFSignatures& window = open();
    click(window, "rgDocumentos1");
    expectQuestion("volver a enviar", Answer::Yes);
    click(window, "bReenviar");
    // Back among the pending at once, before the companion has sent it.
    EXPECT_EQ(listed(window), "");
    click(window, "rgDocumentos0");
    // Documento 3 has left state 3 for state 1, and so joins Documento 1 under the pending filter.
    EXPECT_EQ(listed(window), "3,1");
    EXPECT_EQ(audited("Firma electrónica", "REENVIO FIRMA"), 1);

    moveTo(window, "Documento 1");
    expectQuestion("PENDIENTES de firmar", Answer::Yes);
    expectMessage("marcado para borrar");
    click(window, "bEliminar");
    click(window, "bActualizar");
    QStringList runs;
    for (const os::Launch& launch : launches)
        runs << launch.arguments.join(' ');
    // The order of the runs counts: request 102 is sent again, request 100 is deleted, and two
    // runs with only 0 follow.
    EXPECT_EQ(runs, QStringList({"102 reenviar", "100 esborrar", "0", "0"}));
    window.close();
}

}  // namespace

namespace {

// The empty subclass keeps the seven requests but gives the picture a suite name of its own, which
// a test filter can pick or leave out.
class SignatureListScreenshots : public SignatureList {};

TEST_F(SignatureListScreenshots, TheListOfEveryState)
{
    db.execute("insert into s_usuaris (usrregistre, usrnom) values (next value for c_usuaris, 'MONTSERRAT')");
    // The key picks the title: 102 divides by 3 and becomes the consent, 100 leaves 1 and becomes
    // the estimate, 101 leaves 2 and becomes the report. Even keys go to user 0 and odd ones to
    // MONTSERRAT. The title is trimmed because moveTo has to find it by its exact text.
    db.execute(
        "update s_se_documents set document = trim(decode(mod(sdoregistre, 3), 0, 'Consentimiento informado', "
        "1, 'Ppto. 2026/0012', 'Informe de implantología')), "
        "enviat_usr = iif(mod(sdoregistre, 2) = 0, 0, (select usrregistre from s_usuaris where usrnom = 'MONTSERRAT')), "
        "error = iif(estat = 5, 'No está instalado el programa que envía los documentos a firmar.', null)");
    db.execute("update s_se_documents set estat = 2, signat_data_descarrega = timestamp '2026-03-02 12:41' "
               "where estat = 2");
    TFSignatures& window = open();
    click(window, "rgDocumentos5");
    window.selectPatient(patient);
    moveTo(window, "Ppto. 2026/0012");
    screenshot(window, "FSignatures");
    window.close();
}

}  // namespace

namespace {

class SampleSignatures : public SampleClinic {};

TEST_F(SampleSignatures, EveryFilterAndTheConsentOnTheSample)
{
    auto& window = *ObrirFormulari<TFSignatures>();
    showWindow(window);
    for (int filter = 0; filter < 6; ++filter) {
        click(window, "rgDocumentos" + QString::number(filter));
        EXPECT_FALSE(window.TSignatures.isEmpty()) << filter;
    }
    // The loop ends on rgDocumentos5, so the list must now hold every request in states 1 to 5.
    EXPECT_EQ(window.TSignatures.recordCount(), count("s_se_documents where estat between 1 and 5"));
    window.close();

    // A minor's consent names the tutor; an adult's has none.
    const db::Row tutored = db.selectRow("select first 1 p.pacregistre, p.pacnomcomplert, t.pacnomcomplert tutor "
                                         "from s_pacients p join s_pacients t on t.pacregistre = p.pactutor "
                                         "where p.pac_te_historia = '1' and t.pacregistre > 0");
    // Both tutor columns have to be empty, and coalesce lets null count as 0.
    const int adult = value("select first 1 pacregistre from s_pacients where pac_te_historia = '1' "
                            "and coalesce(pactutor, 0) = 0 and coalesce(pactutor2, 0) = 0 and pacregistre > 0")
                          .toInt();
    // Prints listing 1110 for one patient by putting the key in place of :pacient in the text of
    // its master query.
    const auto consentOf = [](int key) {
        return printListing(1110, listings::masterOf(1110, FValors.Idioma).replace(":pacient", QString::number(key)))
            .text();
    };
    EXPECT_THAT(
        consentOf(adult).toStdString(),
        testing::HasSubstr(value("select pacnomcomplert from s_pacients where pacregistre = :id", {{"id", adult}})
                               .toString()
                               .trimmed()
                               .toStdString()));
    // Sample data without a tutored patient gives an empty row, and this half is then skipped.
    if (tutored) {
        EXPECT_THAT(consentOf(tutored["PACREGISTRE"].toInt()).toStdString(),
                    testing::HasSubstr(tutored["TUTOR"].toString().trimmed().toStdString()));
    }
}

}  // namespace
