/*
 * Runs the frame that registers a centre with a web portal and enrols its users, against an HTTP
 * server on loopback whose replies each test scripts by path. The fixture stores the server's
 * address in parametres_generals, where the frame reads it, so a click or a Guardar ends in
 * reply() and the scripted answer comes back to the frame. The tests then compare what was sent,
 * what the database holds and what the frame shows. Expected messages and questions are announced
 * before the action that raises them, because the dialog appears while that action runs.
 */
#include "agenda/online/Portal.h"
#include "Book.h"
#include "agenda/online/UfrSincroWEB.h"
#include "support/Clinic.h"
#include "support/HttpServer.h"

#include <QElapsedTimer>
#include <QMutex>

using namespace std::chrono_literals;
using support::HttpRequest;
using support::HttpResponse;
using support::HttpServer;

namespace {

/// A portal on loopback that answers each path as the test scripts it.
class Portal : public Clinic {
protected:
    // The members are initialised before this body runs, so the server already has an address to
    // store here.
    Portal()
    {
        book::furnish(db);
        // These values come back literally in the tests: the centre's fields in the JSON of the
        // registration, and the supervisor's address in the rows checked after Guardar. Change
        // them in both places.
        run("update parametres set nomclinica = 'CLÍNICA MUÑOZ', telefonos_clinica = '931112233', "
            "mail_clinica = 'centro@munoz.example', pais_clinica = 'ESPAÑA', poblacio_clinica = 'REUS', "
            "adreca_clinica = 'RAVAL 3', cp_clinica = '43201', nif_clinica = 'B43000000' where terminal = 1;"
            "update ut_orvo set id_registro = 'INST-77' where master = 1;"
            "update s_usuaris set usr_nom = 'SUPER', usr_cognom1 = 'VISOR', usr_mail = 'Super@Munoz.example' "
            "where usrregistre = 0;");
        useAddress(server.url());
        // The silence limit keeps replies marked `never` from holding up the run; the status test
        // relies on both limits for its bound of three seconds.
        agenda::portal::timeouts() = {.connect = 2s, .silence = 600ms};
    }

    // Works while a frame is open too: the tests use it halfway to send the next request somewhere
    // else.
    void useAddress(const QString& address)
    {
        db.execute("update parametres_generals set valor_text = :a where acronim = 'REP2_DOMINI'", {{"a", address}});
    }

    // Replaces an earlier reply for the same path, so a loop can script one case after another. It
    // takes the lock that reply() holds while it reads the map.
    void answer(const QByteArray& path, HttpResponse response)
    {
        const QMutexLocker lock(&mutex);
        replies[path] = std::move(response);
    }

    // Answers from the map, with 404 for a path that no test scripted.
    HttpResponse reply(const HttpRequest& request)
    {
        const QMutexLocker lock(&mutex);
        QByteArray path = request.path;
        // The status path ends in the centre's identifier; cutting it to the prefix lets one
        // scripted reply serve any identifier.
        if (path.startsWith("/center-active-and-ready/"))
            path = "/center-active-and-ready/";
        // LUIS is refused whatever the script says, so a single Guardar can meet both an accepted
        // and a refused user.
        if (path == "/orvo/user/register" && request.field("data").contains("\"USRNOM\":\"LUIS\""))
            return {R"({"error": true, "message": "correo duplicado"})"};
        return replies.value(path, HttpResponse{.status = 404});
    }

    /// Users ANA and LUIS have e-mails, PEPE has none.
    void addUsers()
    {
        // The capitals in ANA's address show later that it is sent in lower case but stored as it
        // was typed.
        for (const char* name : {"ANA", "LUIS", "PEPE"})
            addUser(name);
        run("update s_usuaris set usr_mail = 'Ana.Garcia@Example.com' where usrnom = 'ANA';"
            "update s_usuaris set usr_mail = 'luis@example.com' where usrnom = 'LUIS';");
    }

    // Edits the frame's dataset as its grid would; the sending and storing wait for Guardar. A
    // failed ASSERT leaves only this helper, so the test goes on with the failure noted.
    void tick(TfrSincroWEB& frame, const QString& user, const QString& field, const db::Value& value)
    {
        ASSERT_TRUE(frame.TUsuaris.locate("USRNOM", user));
        frame.TUsuaris.edit();
        frame.TUsuaris.set(field, value);
        frame.TUsuaris.post();
    }

    // The mutex and the map stand before the server because members are destroyed in reverse
    // order: the server, whose handler uses both, must go first.
    QMutex mutex;
    QMap<QByteArray, HttpResponse> replies;
    HttpServer server{[this](const HttpRequest& request) { return reply(request); }};
};

}  // namespace

TEST_F(Portal, EachRegistrationReplyHasItsMessageAndOnlyOkStoresTheCentre)
{
    TfrSincroWEB frame;
    frame.showState();
    // Known codes are turned into a text and an unknown one, "tal vez", is shown as it came. A
    // 500, a body that is not JSON and no reply at all share the prefix "Error: ".
    const struct {
        HttpResponse reply;
        const char* says;
    } cases[] = {
        {{R"({"message": "falten_dades"})"}, "Faltan datos del centro"},
        {{R"({"message": "existeix"})"}, "Este centro ya existe"},
        {{R"({"message": "error_mavrin"})"}, "El portal orvo no responde, contacte con soporte"},
        {{R"({"message": "tal vez"})"}, "tal vez"},
        {{.body = "caído", .status = 500}, "Error: "},
        {{"<html>no</html>"}, "Error: "},
        {{.never = true}, "Error: "},
    };
    for (const auto& one : cases) {
        answer("/orvo/center/register", one.reply);
        expectQuestion("iniciar el proceso de activación", Answer::Yes);
        expectMessage(one.says);
        click(frame, "sbActivar");
        EXPECT_EQ(value("select valor_text from parametres_generals where acronim = 'REP2_ORVO_ID'").toString(), "");
    }
    const HttpRequest sent = server.requests().first();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    EXPECT_EQ(sent.headers.value("content-encoding"), "ISO-8859-1");
    // Compared byte by byte, so the order of the keys counts, and so does the encoding: in Latin-1
    // the Ñ is one byte, where UTF-8 would give two.
    EXPECT_EQ(sent.field("data"), QString(R"({"idRegistre":"INST-77","name":"CLÍNICA MUÑOZ","phone":"931112233",)"
                                          R"("email":"centro@munoz.example","country":"ESPAÑA","town":"REUS",)"
                                          R"("address":"RAVAL 3","zip":"43201","nif":"B43000000"})")
                                      .toLatin1());

    answer("/orvo/center/register", {R"({"message": "ok", "orvo_id": "C-77"})"});
    expectQuestion("iniciar el proceso de activación", Answer::Yes);
    expectMessage("centro@munoz.example");
    click(frame, "sbActivar");
    EXPECT_EQ(value("select valor_text from parametres_generals where acronim = 'REP2_ORVO_ID'").toString(), "C-77");
    EXPECT_FALSE(isShown(frame, "sbActivar"));

    // "NO", a closed port and a new clinic's installation identifier.
    const qsizetype before = server.requests().size();
    // The button was hidden by the successful registration, so it is shown by hand to be clicked
    // again. Answering No must end there, with the count of requests unchanged.
    expectQuestion("iniciar el proceso de activación", Answer::No);
    frame.findChild<QWidget*>("sbActivar")->show();
    click(frame, "sbActivar");
    EXPECT_EQ(server.requests().size(), before);
    // The temporary server is destroyed when this statement ends, which leaves an address where
    // nobody listens by the time of the click.
    useAddress(HttpServer([](auto&) { return HttpResponse{}; }).url());
    expectQuestion("iniciar el proceso de activación", Answer::Yes);
    expectMessage("Error: ");
    click(frame, "sbActivar");
    // The address still leads nowhere, so a request would give "Error: "; this message therefore
    // comes from a check made before sending, for which '0' counts as no identifier.
    run("update ut_orvo set id_registro = '0' where master = 1;");
    expectQuestion("iniciar el proceso de activación", Answer::Yes);
    expectMessage("Faltan datos del centro");
    click(frame, "sbActivar");
}

TEST_F(Portal, EnrolmentsAreSentThenStoredAndARefusalRevertsOnlyThatUser)
{
    addUsers();
    // The stored centre identifier is what makes the frame ask for the status and show the lists.
    // Professional 2 gets an identifier without being enrolled, to see that saving leaves it
    // alone.
    run("update parametres_generals set valor_text = 'C-77' where acronim = 'REP2_ORVO_ID';"
        "update s_professionals set idagenda = 'GUARDADO' where prfregistre = 2;");
    answer("/center-active-and-ready/", {R"({"result": true})"});
    answer("/orvo/user/register", {R"({"error": false})"});
    TfrSincroWEB frame;
    frame.showState();
    EXPECT_TRUE(isShown(frame, "DBGUsuaris"));
    EXPECT_EQ(textOf(frame, "lIdentificador"), "Identificador Centro - C-77");
    // Until it is stored, a professional gets a new identifier at each load.
    ASSERT_TRUE(frame.TProfessionals.locate("PRFREGISTRE", 3));
    const QString unsaved = frame.TProfessionals["IDAGENDA"].toString();
    frame.Mostrar();
    ASSERT_TRUE(frame.TProfessionals.locate("PRFREGISTRE", 3));
    EXPECT_NE(frame.TProfessionals["IDAGENDA"].toString(), unsaved);
    // Both tests that tick boxes call this after Mostrar and before the first edit.
    frame.Activar();

    tick(frame, "ANA", "USR_SINCROWEB", 1);
    tick(frame, "LUIS", "USR_SINCROWEB", 1);
    // The refusal comes while the row is posted, not at Guardar, and sets the box back to 0.
    expectMessage("Es necesario indicar una dirección de correo válida");
    tick(frame, "PEPE", "USR_SINCROWEB", 1);
    EXPECT_EQ(frame.TUsuaris["USR_SINCROWEB"].toInt(), 0);
    tick(frame, "SUPERVISOR", "USR_MAIL", "otra@munoz.example");  // no change of "Activar": not sent
    ASSERT_TRUE(frame.TProfessionals.locate("PRFREGISTRE", 1));
    frame.TProfessionals.edit();
    frame.TProfessionals.set({{"SINCRO_WEB", 1}, {"CITA_ONLINE", 1}});
    frame.TProfessionals.post();
    const QString given = frame.TProfessionals["IDAGENDA"].toString();

    expectMessage("Error al subir el usuario al replicador web: luis@example.com - Respuesta: correo duplicado");
    frame.Guardar();
    // SUPERVISOR keeps the old address: an edit of the mail alone is neither sent nor stored.
    EXPECT_EQ(texts("select usrnom, usr_mail, usr_sincroweb from s_usuaris where usrregistre >= 0 order by usrnom"),
              (QStringList{"ANA|Ana.Garcia@Example.com|1", "LUIS|luis@example.com|0", "PEPE||0",
                           "SUPERVISOR|Super@Munoz.example|0"}));
    // The refusal is undone in the frame's own rows as well as in the database.
    ASSERT_TRUE(frame.TUsuaris.locate("USRNOM", "LUIS"));
    EXPECT_EQ(frame.TUsuaris["USR_SINCROWEB"].toInt(), 0);
    QStringList enrolled;
    for (const HttpRequest& request : server.requests())
        if (request.path == "/orvo/user/register")
            enrolled << QString::fromLatin1(request.field("data"));
    // Two requests for four edited rows, counting the professional. They do not follow the order
    // of ticking: ANA was ticked first, but LUIS is sent first.
    ASSERT_EQ(enrolled.size(), 2);
    EXPECT_EQ(enrolled[0], QString(R"({"ORVOID":"C-77","USRNOM":"LUIS","USRREGISTRE":"%1","USRCOGNOM1":"",)"
                                   R"("USRCOGNOM2":"","USREMAIL":"luis@example.com","ACTIVO":"1","ID_ONLINE":"0"})")
                               .arg(value("select usrregistre from s_usuaris where usrnom = 'LUIS'").toInt()));
    EXPECT_TRUE(enrolled[1].contains(R"("USREMAIL":"ana.garcia@example.com")"));

    EXPECT_EQ(texts("select prfregistre, sincro_web, cita_online, idagenda from s_professionals where prfregistre in "
                    "(1, 2) order by 1"),
              (QStringList{"1|1|1|" + given, "2|0|0|GUARDADO"}));
    EXPECT_EQ(given.size(), 32);
    // Percent-encoding that changes nothing means the identifier holds only letters, digits and
    // the marks - . _ ~.
    EXPECT_EQ(QUrl::toPercentEncoding(given), given.toLatin1()) << "safe in an address";
    frame.Mostrar();
    ASSERT_TRUE(frame.TProfessionals.locate("PRFREGISTRE", 1));
    EXPECT_EQ(frame.TProfessionals["IDAGENDA"].toString(), given) << "a stored one never changes";

    // A failed request reverts that user too, and storing is all or nothing.
    useAddress(HttpServer([](auto&) { return HttpResponse{.status = 500}; }).url());
    // Unticking is sent to the portal too, so when that fails the stored value stays 1.
    tick(frame, "ANA", "USR_SINCROWEB", 0);
    expectMessage("Error al subir el usuario al replicador web: Ana.Garcia@Example.com - Error: ");
    frame.Guardar();
    EXPECT_EQ(value("select usr_sincroweb from s_usuaris where usrnom = 'ANA'").toInt(), 1);
    expectAllOrNothing(DMArxius.FIBDades(), [&] { frame.Guardar(); });
}

TEST_F(Portal, TheStatusIsFalseOnAnyFailureAndTheCentreIsOnePathSegment)
{
    // An empty identifier is answered with false before any request is made.
    EXPECT_FALSE(agenda::portal::isCentreReady(server.url(), ""));
    EXPECT_TRUE(server.requests().isEmpty());
    answer("/center-active-and-ready/", {R"({"result": true})"});
    // The slash, the question mark and the equals sign must be escaped, or the portal would see a
    // longer path and a query instead of one identifier.
    EXPECT_TRUE(agenda::portal::isCentreReady(server.url(), "C/77?x=1"));
    EXPECT_EQ(server.requests().last().method, "GET");
    EXPECT_EQ(server.requests().last().path, "/center-active-and-ready/C%2F77%3Fx%3D1");
    const struct {
        HttpResponse reply;
    } failures[] = {{{R"({"result": false})"}}, {{.status = 500}}, {{"sin json"}}, {{.never = true}}};
    for (const auto& one : failures) {
        answer("/center-active-and-ready/", one.reply);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(agenda::portal::isCentreReady(server.url(), "C-77"));
        // Connecting may take 2 s and silence 0.6 s, 2.6 s in all, so three seconds hold even for
        // the reply that never comes.
        EXPECT_LT(clock.elapsed(), 3000);
    }
    // Here the temporary server lives until the whole expression ends, so it does answer, with a
    // response left at its defaults.
    EXPECT_FALSE(agenda::portal::isCentreReady(HttpServer([](auto&) { return HttpResponse{}; }).url(), "C-77"));

    HttpServer secure([](auto&) { return HttpResponse{R"({"result": true})"}; }, support::Tls::Trusted);
    EXPECT_TRUE(agenda::portal::isCentreReady(secure.url(), "C-77"));

    // A false status shows the label of no connection, and no lists.
    run("update parametres_generals set valor_text = 'C-77' where acronim = 'REP2_ORVO_ID';");
    // With an identifier stored and a false status the frame offers neither the activation nor the
    // lists. Without an identifier it offers the button, and with a true status the lists.
    answer("/center-active-and-ready/", {R"({"result": false})"});
    TfrSincroWEB frame;
    showWindow(frame);
    frame.showState();
    EXPECT_TRUE(isShown(frame, "lNoConexio"));
    EXPECT_FALSE(isShown(frame, "DBGUsuaris"));
    EXPECT_FALSE(isShown(frame, "sbActivar"));
}

TEST_F(Portal, NothingIsSentOrStoredForAUserWhoIsNoAdministrator)
{
    addUsers();
    TfrSincroWEB frame;
    // Called directly, this fills the lists without asking the portal, as the empty list of
    // requests confirms at the end.
    frame.Mostrar();
    frame.Activar();
    tick(frame, "ANA", "USR_SINCROWEB", 1);
    // The user changes after the box was ticked, so Guardar meets a pending edit and must still do
    // nothing with it.
    logInAs(value("select usrregistre from s_usuaris where usrnom = 'PEPE'").toInt());
    frame.Guardar();
    click(frame, "sbActivar");
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(count("s_usuaris where usr_sincroweb = 1"), 0);
    // The identifiers made up while loading must not reach the database either.
    EXPECT_EQ(count("s_professionals where idagenda is not null"), 0);
}
