#include "signer/Penloft.h"
#include "patients/signatures/SignatureQueue.h"
#include "platform/base/Files.h"
#include "platform/base/IniFile.h"
#include "platform/os/Installation.h"
#include "platform/os/Programs.h"
#include "platform/os/Settings.h"
#include "signer/Service.h"
#include "support/Database.h"
#include "support/HttpServer.h"

#include <QProcess>
#include <QSemaphore>

using Kind = patients::Signant::Kind;
using support::HttpRequest;
using support::HttpResponse;

// A break follows each full line of 76 characters, even the last, and no shorter one. 57 bytes
// give 57 / 3 * 4 = 76 characters. 56 bytes give 75 and one '=' of padding, also 76, and get the
// break too; the byte left over from 58 gives "AA==" with none. Zero bytes are handy here because
// they encode as plain A's.
TEST(PenloftRules, ThePdfIsCutIntoLinesOf57Bytes)
{
    const QByteArray line(76, 'A');
    const struct {
        int size;
        QByteArray expected;
    } cases[] = {
        {0, ""},
        {1, "AA=="},
        {56, QByteArray(74, 'A') + "A=\r\n"},
        {57, line + "\r\n"},
        {58, line + "\r\nAA=="},
        {114, line + "\r\n" + line + "\r\n"},
    };
    for (const auto& [size, expected] : cases)
        EXPECT_EQ(signer::base64encode(QByteArray(size, '\0')), expected) << size;
    // These 5009 bytes make 87 full lines and a rest of 50 bytes; without the breaks they must
    // decode to the same PDF.
    const QByteArray pdf = "%PDF-1.4 " + QByteArray(5000, 'x');
    EXPECT_EQ(QByteArray::fromBase64(signer::base64encode(pdf).replace("\r\n", "")), pdf);
}

// A number alone sends that request, or polls when it is zero or less, as does an empty command
// line. The second word counts just in this exact spelling and after a request's number:
// "Reenviar", or a 0 before the word, gives Nothing. A first word that is no number is Invalid.
TEST(PenloftRules, TheCommandLineChoosesTheTask)
{
    using signer::Task;
    const struct {
        QStringList arguments;
        Task::Kind kind;
    } cases[] = {
        {{}, Task::Poll},
        {{"0"}, Task::Poll},
        {{"-3"}, Task::Poll},
        {{"12"}, Task::Send},
        {{"12", "reenviar"}, Task::Resend},
        {{"12", "esborrar"}, Task::Delete},
        {{"12", "Reenviar"}, Task::Nothing},
        {{"0", "esborrar"}, Task::Nothing},
        {{"0", "reenviar"}, Task::Nothing},
        {{"doce"}, Task::Invalid},
    };
    for (const auto& [arguments, kind] : cases)
        EXPECT_EQ(signer::readTask(arguments).kind, kind) << arguments.join(' ').toStdString();
}

namespace {

// The date also names the log file that logLines() opens, and the times in the expected log lines
// count from here.
const QDateTime start({2026, 3, 5}, {10, 0});
// Differs from the PDFs that are sent, so the tests can see which of the two is stored.
const QByteArray signedPdf = "%PDF-1.7 signed by everyone";

/// The outside e-signature service, on loopback with a certificate of its own. A document's state is the list of
/// entries that setStatus() gave its hash; any reply can be replaced for one operation and hash.
class Service {
public:
    Service() : server([this](const HttpRequest& request) { return answer(request); }, support::Tls::Trusted) {}

    // Comes without the version: the program adds "/v2.0/vidcloud/" and the operation, and
    // answer() refuses other paths.
    QString url() const { return server.url("/api"); }
    /// The requests for one operation, in order.
    QList<HttpRequest> requests(const QByteArray& operation = {}) const
    {
        QList<HttpRequest> matching;
        for (const HttpRequest& request : server.requests())
            if (operation.isEmpty() || request.path.endsWith("/vidcloud/" + operation))
                matching << request;
        return matching;
    }

    // Takes JSON objects separated by commas, without the brackets of the list.
    void setStatus(const QByteArray& hash, const QByteArray& statuses)
    {
        QMutexLocker lock(&mutex);
        lists[hash] = "[" + statuses + "]";
    }
    // The key is the operation, a space and the hash. A first send has no hash yet, so its key
    // ends with the space: "send2SignAmbrela ". The reply stays in force for later requests with
    // the same key.
    void setReply(const QByteArray& operationAndHash, HttpResponse response)
    {
        QMutexLocker lock(&mutex);
        replies[operationAndHash] = std::move(response);
    }

    /// Runs on the server's thread before each reply, with the operation and the hash.
    std::function<void(const QByteArray&, const QByteArray&)> meanwhile;

private:
    // After the path is checked, a replaced reply goes before the usual one for the operation. A
    // path outside version v2.0 gets 404, so a wrongly composed address shows up as a failed call.
    HttpResponse answer(const HttpRequest& request)
    {
        const QByteArray operation = request.path.mid(request.path.lastIndexOf('/') + 1);
        const QByteArray hash = request.field("vidHash");
        // Called before the lock is taken: the callback may block for long, or use setStatus(),
        // which would otherwise wait for a mutex that this thread already holds.
        if (meanwhile)
            meanwhile(operation, hash);
        QMutexLocker lock(&mutex);
        if (!request.path.startsWith("/api/v2.0/vidcloud/"))
            return {"no such page", 404};
        if (replies.contains(operation + ' ' + hash))
            return replies[operation + ' ' + hash];
        // The number goes up with each send, HASH-1, HASH-2 and so on, so the reference of a
        // resend differs from that of the first send.
        if (operation == "send2SignAmbrela")
            return {R"({"result": "HASH-)" + QByteArray::number(++sent) + "\"}"};
        // A hash without a status gets an empty list, not an error.
        if (operation == "getDocList")
            return {R"({"result": )" + lists.value(hash, "[]") + "}"};
        if (operation == "getSignedDoc")
            return {signedPdf, 200, {"Content-Type: application/pdf"}};
        if (operation == "deleteDoc")
            return {R"({"result": "doc_deleted"})"};
        return {"unknown operation", 404};
    }

    // Guards sent, lists and replies, which the test's thread and the server's thread share.
    QMutex mutex;
    int sent = 0;
    QMap<QByteArray, QByteArray> lists;
    QMap<QByteArray, HttpResponse> replies;
    // Declared last, so that it starts after the members its handler uses and is destroyed before
    // them.
    support::HttpServer server;
};

// Makes one JSON object per word. The callers join them with commas and setStatus() adds the
// brackets, so {"Unsigned", "Signed"} ends as a list whose last entry is Signed.
QStringList statuses(const QStringList& words)
{
    QStringList entries;
    for (const QString& word : words)
        entries << R"({"DocStatus": ")" + word + "\"}";
    return entries;
}

class Penloft : public DatabaseTest {
protected:
    // With this launcher a start asked for by the main program's code is just recorded. Nothing
    // runs until a test calls runLaunched(), penloft() or startProgram().
    Penloft()
    {
        installProgram("penloft");
        setAccount(service.url(), "clinica", "s3creta");
        os::setLauncher([this](const os::Launch& launch) { launches.push_back(launch); });
    }
    // Clears the launcher, whose lambda holds a pointer to this fixture.
    ~Penloft() override { os::setLauncher({}); }

    /// Runs the one program that the main program started, which must be the companion with those arguments.
    void runLaunched(const QStringList& arguments)
    {
        // Exactly one start must be waiting. It is taken out, so the next call sees later ones
        // alone.
        ASSERT_EQ(launches.size(), 1u);
        const os::Launch launch = launches.front();
        launches.clear();
        EXPECT_EQ(launch.target, os::installationDir() + "/penloft");
        ASSERT_EQ(launch.arguments, arguments);
        penloft(arguments);
    }

    // Overwrites rows that the database already has; for an absent acronym the update would change
    // nothing. The password goes in as plain text, which the program is expected to encipher on
    // its next run.
    void setAccount(const QString& url, const QString& user, const QString& password)
    {
        const auto set = [&](const char* acronym, const QString& text) {
            db.execute("update parametres_generals set valor_text = :text where acronim = :acronym",
                       {{"text", text}, {"acronym", acronym}});
        };
        set("VIDSIGNER_API_URL", url);
        set("VIDSIGNER_API_VERSIO", "v2.0");
        set("VIDUSER", user);
        set("VIDPASS", password);
    }

    /// A request as the main program writes it: the PDF in DOCUMENTS, the request under the same key, its signers
    /// with their boxes.
    void addRequest(int id, const QByteArray& pdf, int signers = 1, std::optional<int> state = {},
                    const QString& hash = {})
    {
        // A null array writes no row in documents, while an empty one writes a row with an empty
        // PDF. The test of sends that have no PDF uses both.
        if (!pdf.isNull())
            db.execute("insert into documents (docregistre, document) values (:id, :pdf)", {{"id", id}, {"pdf", pdf}});
        // Without a state estat is null, as for a request not sent yet; an empty hash is stored as
        // null too.
        db.execute("insert into s_se_documents (sdoregistre, pacregistre, enviat_usr, enviat_data, signatures, "
                   "document, estat, hash) values (:id, 1, 0, localtimestamp, :signers, 'Consentimiento', :estat, "
                   ":hash)",
                   {{"id", id}, {"signers", signers}, {"estat", state}, {"hash", hash.isEmpty() ? db::Value() : hash}});
        // Signers count from 1 and the list of x positions from 0.
        const QList<int> boxes = patients::signatureBoxes(signers);
        for (int signer = 1; signer <= signers; ++signer) {
            db.execute("insert into s_se_signants (sdoregistre, signant, tipus, id, nom, document, numero, pos_x, "
                       "pos_y) values (:id, :signant, 'Paciente', 'H-12', :nom, 'DNI', :numero, :x, 240)",
                       {{"id", id},
                        {"signant", signer},
                        {"nom", QString("Núria Puig & Cía %1").arg(signer)},
                        {"numero", QString("4000000%1X").arg(signer)},
                        {"x", boxes[signer - 1]}});
        }
    }

    /// Runs the program to its end, as the main program starts it, with the clock stopped at `start`.
    void penloft(const QStringList& arguments,
                 QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        // Exit code 0 is expected on failures too: the program reports them in the request's error
        // or in the log, not to its caller.
        QProcess process;
        startProgram(process, arguments, std::move(environment));
        ASSERT_TRUE(process.waitForFinished(60'000)) << "penloft did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    // Returns once the program has started, so a test can have several running at the same time.
    // The environment is a copy, from which a caller may have removed a variable.
    void startProgram(QProcess& process, const QStringList& arguments,
                      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        environment.insert("AMBRELA_TEST_CLOCK", start.toString(Qt::ISODate));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(os::installationDir());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(os::installationDir() + "/penloft", arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    QStringList logLines() const
    {
        // No file means that nothing was logged, hence an empty list.
        const QString path = os::installationDir() + "/log_20260305.txt";
        return QFile::exists(path) ? QString::fromUtf8(readFile(path)).split("\r\n", Qt::SkipEmptyParts)
                                   : QStringList();
    }
    /// The log's messages, without the date and time.
    QStringList logged() const
    {
        QStringList messages;
        for (const QString& line : logLines())
            messages << line.section(" ...... ", 1);
        return messages;
    }

    // State, reference and error joined by '|'. A null shows as nothing, so "||" is a request not
    // yet sent.
    QStringList state(int id)
    {
        return texts("select estat, hash, error from s_se_documents where id_rsv = " + QString::number(id));
    }
    QByteArray pdf(int id)
    {
        return value("select pdf_final from s_se_documents where id_rsv = :id", {{"id", id}}).toBytes();
    }

    // Starts asked for and not yet taken by runLaunched(); the tests read an empty list as proof
    // that none was asked for.
    std::vector<os::Launch> launches;
    Service service;
};

}  // namespace

TEST_F(Penloft, ADocumentGoesOutIsPolledAndComesBackSigned)
{
    const QByteArray original = "%PDF-1.4 consent " + QByteArray(100, 'c');
    const int id =
        patients::queueSignature(db, {.patient = 1,
                                      .device = 1,
                                      .title = "Consentimiento informado",
                                      .pdf = original,
                                      .signants = {{Kind::Patient, "12", "Núria Puig & Cía", "DNI", "40000001X"},
                                                   {Kind::Tutor, "40", "Pere Puig", "NIE", "X4000002"},
                                                   {Kind::Doctor, "D07", "Dra. Vidal", "DNI", "40000003X"}}});
    // Three boxes start 63 apart from x = 10, and each is stored as 75 wide. The prefix of the id
    // goes with the kind of signer: H, T or P.
    EXPECT_EQ(texts("select signant, tipus, id, pos_x, pos_y, size_x, size_y, tag from s_se_signants where id_rsv = " +
                    QString::number(id) + " order by signant"),
              (QStringList{"1|Paciente|H-12|10|240|75|20|!!signature1!!", "2|Tutor|T-40|73|240|75|20|!!signature2!!",
                           "3|Doctor|P-D07|136|240|75|20|!!signature3!!"}));
    EXPECT_EQ(state(id), QStringList{"||"});

    patients::sendSignature(id);
    runLaunched({QString::number(id)});
    EXPECT_EQ(state(id), QStringList{"1|HASH-1|"});
    const QString address = service.url() + "/v2.0/vidcloud/send2SignAmbrela";
    // The first line ends in a space, because the word for the task is empty in a plain send.
    EXPECT_EQ(logged(), (QStringList{"Operacio a fer ", "Url enviament " + address, "Creat PDF en format base64encode",
                                     "tots els parametres carregats i fem POST", "post fet sense error",
                                     "hash de retorn HASH-1"}));
    EXPECT_EQ(logLines().value(0), "05/03/2026  10:00:00 ...... Operacio a fer ");

    ASSERT_EQ(service.requests().size(), 1);
    const auto fields = service.requests()[0].fields();
    // User, password and file, then eight fields for each of the three signers. Signer 2 has the
    // fields 3 + 8 = 11 to 18, and the last of signer 3 is 26.
    ASSERT_EQ(fields.size(), 3 + 24);
    EXPECT_EQ(fields[0], (std::pair<QByteArray, QByteArray>("vidUser", "clinica")));
    EXPECT_EQ(fields[1], (std::pair<QByteArray, QByteArray>("vidPass", "s3creta")));
    EXPECT_EQ(fields[2].first, "file");
    EXPECT_EQ(fields[2].second, signer::base64encode(original));
    EXPECT_EQ(fields[3], (std::pair<QByteArray, QByteArray>("signers[1][nom]", "Núria Puig & Cía")));
    const QList<std::pair<QByteArray, QByteArray>> second(fields.begin() + 11, fields.begin() + 19);
    // The width sent is 63, which equals the distance between two boxes (73 - 10), and not the 75
    // in the table.
    EXPECT_EQ(second, (QList<std::pair<QByteArray, QByteArray>>{{"signers[2][nom]", "Pere Puig"},
                                                                {"signers[2][document]", "NIE"},
                                                                {"signers[2][numero]", "X4000002"},
                                                                {"signers[2][visible][posx]", "73"},
                                                                {"signers[2][visible][posy]", "240"},
                                                                {"signers[2][visible][sizex]", "63"},
                                                                {"signers[2][visible][sizey]", "20"},
                                                                {"signers[2][visible][anchor]", "!!signature2!!"}}));
    EXPECT_EQ(fields[26], (std::pair<QByteArray, QByteArray>("signers[3][visible][anchor]", "!!signature3!!")));

    // The last entry of the list is the document's state.
    service.setStatus("HASH-1", statuses({"Unsigned", "Signed"}).join(',').toUtf8());
    patients::pollSignatures();
    runLaunched({"0"});
    EXPECT_EQ(service.requests("getSignedDoc").size(), 1);
    EXPECT_EQ(state(id), QStringList{"2|HASH-1|"});
    // The signed PDF replaces the original in documents and is also in the request's own copy.
    EXPECT_EQ(value("select document from documents where docregistre = :id", {{"id", id}}).toBytes(), signedPdf);
    EXPECT_EQ(pdf(id), signedPdf);
    EXPECT_EQ(texts("select estat_txt, signat, iif(signat_data_descarrega is null, 0, 1) from s_se_documents"),
              QStringList{"Firmado|1|1"});

    // A signed document is not asked about again.
    penloft({});
    EXPECT_EQ(service.requests("getDocList").size(), 1);
}

TEST_F(Penloft, AnotherIsRejectedResentAndDeleted)
{
    const int id = patients::queueSignature(
        db, {.patient = 1,
             .device = 1,
             .title = "Presupuesto",
             .pdf = "%PDF-1.4 budget",
             .signants = {{Kind::Patient, "12", "Núria Puig"}, {Kind::Other, "", "Joan Roca"}}});
    const QString key = QString::number(id);
    // Two boxes start at 10 and 105. The signer without an id gets no prefix either.
    EXPECT_EQ(texts("select id, pos_x from s_se_signants order by signant"), (QStringList{"H-12|10", "|105"}));
    patients::sendSignature(id);
    runLaunched({key});
    service.setStatus("HASH-1", statuses({"Rejected"}).join(',').toUtf8());
    patients::pollSignatures();
    runLaunched({"0"});
    EXPECT_EQ(texts("select estat, estat_txt, refusat, iif(refusat_data_descarrega is null, 0, 1) from s_se_documents"),
              QStringList{"3|Rechazado|1|1"});

    // The request goes back to state 1 before the companion sends it again under its reference.
    ASSERT_TRUE(patients::resendSignature(db, id));
    // The main program has wiped the refusal already, before the companion runs.
    EXPECT_EQ(texts("select estat, refusat, refusat_data_descarrega from s_se_documents"), QStringList{"1|0|"});
    runLaunched({key, "reenviar"});
    ASSERT_EQ(service.requests("send2SignAmbrela").size(), 2);
    // The old reference goes along with the resend, and the new one from the reply replaces it in
    // the request.
    EXPECT_EQ(service.requests("send2SignAmbrela")[1].field("vidHash"), "HASH-1");
    EXPECT_EQ(state(id), QStringList{"1|HASH-2|"});

    // In state 1 the request is out for signing and cannot be resent; the refusal must not start
    // the companion either.
    EXPECT_FALSE(patients::resendSignature(db, id));
    EXPECT_TRUE(launches.empty());
    ASSERT_TRUE(patients::deleteSignature(db, id));
    runLaunched({key, "esborrar"});
    ASSERT_EQ(service.requests("deleteDoc").size(), 1);
    EXPECT_EQ(service.requests("deleteDoc")[0].field("vidHash"), "HASH-2");
    EXPECT_EQ(state(id), QStringList{"4|HASH-2|"});
    EXPECT_EQ(texts("select estat_txt from s_se_documents"), QStringList{"Eliminado"});
    EXPECT_FALSE(patients::deleteSignature(db, id));
    EXPECT_TRUE(launches.empty());
}

TEST_F(Penloft, AFailedRequestIsDeletedHereAndNothingStartsWithoutTheCompanion)
{
    // A failed send without a reference: there is nothing to name to the service, so the request
    // is deleted here without starting the companion. Request 2 has a reference and needs the
    // program.
    addRequest(1, "%PDF-1.4", 2, 5, "");
    addRequest(2, "%PDF-1.4", 1, 3, "H2");
    ASSERT_TRUE(patients::deleteSignature(db, 1));
    EXPECT_EQ(count("s_se_documents where id_rsv = 1"), 0);
    EXPECT_EQ(count("s_se_signants where id_rsv = 1"), 0);
    EXPECT_EQ(count("documents where docregistre = 1"), 0) << "its PDF, which nothing else shows";
    EXPECT_TRUE(launches.empty());
    // A PDF that the patient's store shows stays.
    addRequest(3, "%PDF-1.4", 1, 5, "");
    // This row shows document 3, so deleting the request has to spare the PDF.
    db.execute("insert into imatges_miniatures (minregistre, pacregistre, pare, tipus, docregistre, imgnom) "
               "values (900, 0, 0, 1, 3, 'Consentimiento')");
    ASSERT_TRUE(patients::deleteSignature(db, 3));
    EXPECT_EQ(count("documents where docregistre = 3"), 1);

    // With the program's file gone, resending and deleting return false and the other calls start
    // nothing. Request 2 must keep state 3, or it would wait for a companion that cannot run.
    QFile::remove(os::installationDir() + "/penloft");
    EXPECT_FALSE(patients::resendSignature(db, 2));
    EXPECT_FALSE(patients::deleteSignature(db, 2));
    patients::sendSignature(2);
    patients::pollSignatures();
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(state(2), QStringList{"3|H2|"});

    // A PDF without signers is refused, and so is a signer without a PDF; neither may leave a row
    // in documents.
    const patients::SignatureRequest withoutSigners{.pdf = "%PDF-1.4", .signants = {}};
    EXPECT_THROW(patients::queueSignature(db, withoutSigners), Error);
    EXPECT_THROW(patients::queueSignature(db, {.signants = {{}}}), Error);
    EXPECT_EQ(count("documents"), 2);  // the resent one's and the one in the store
}

TEST_F(Penloft, AFailedSendIsMarkedForTheListsAndKeepsItsReference)
{
    // The replies fail in different ways, from an error status to a result that is empty or no
    // text. The redirect leads to plain http and has to end as a server failure. The second value
    // is a piece of the error that is stored.
    const struct {
        HttpResponse reply;
        const char* reason;
    } cases[] = {
        {{"down for maintenance", 503}, "servidor"}, {{"<html>oops</html>"}, "JSON"},
        {{R"({"error": "bad signer"})"}, "result"},  {{R"({"result": ""})"}, "referencia"},
        {{R"({"result": 17})"}, "sin texto"},        {{"", 302, {"Location: http://127.0.0.1:1/plain"}}, "servidor"},
    };
    int id = 0;
    for (const auto& [reply, reason] : cases) {
        // Rejected before: the resend goes out as a new send, without the old reference.
        addRequest(++id, "%PDF-1.4", 1, 3, "OLD");
        // The key ends in a space as no hash is expected. Were OLD sent along, this reply would
        // not be picked and the send would succeed.
        service.setReply("send2SignAmbrela ", reply);
        penloft({QString::number(id), "reenviar"});
        EXPECT_EQ(service.requests("send2SignAmbrela").value(id - 1).field("vidHash"), "") << reason;
        // The request keeps OLD, although the send did not use it.
        EXPECT_THAT(state(id).value(0).toStdString(), testing::StartsWith("5|OLD|")) << reason;
        EXPECT_THAT(state(id).value(0).toStdString(), testing::HasSubstr(reason));
        EXPECT_EQ(texts("select estat_txt from s_se_documents where id_rsv = " + QString::number(id)),
                  QStringList{"Error"});
    }
    // One request for each case: a failed send is not tried again within the run.
    EXPECT_EQ(service.requests().size(), std::size(cases));

    // Nothing to send: no request at all.
    addRequest(20, "", 1);
    addRequest(21, QByteArray(), 1);
    // Request 20 has an empty PDF, 21 has no row in documents, and 22 does not exist, which must
    // still end with exit code 0.
    penloft({"20"});
    penloft({"21"});
    penloft({"22"});
    EXPECT_EQ(state(20), QStringList{"5||No hay PDF"});
    EXPECT_EQ(state(21), QStringList{"5||No hay PDF"});
    EXPECT_EQ(service.requests().size(), std::size(cases));
}

TEST_F(Penloft, TrustsTheServiceOnlyWithAVerifiedCertificateOverHttps)
{
    addRequest(1, "%PDF-1.4", 1);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // OpenSSL reads trusted certificates from the file that this variable names; without it the
    // service's own certificate cannot be verified.
    environment.remove("SSL_CERT_FILE");
    penloft({"1"}, environment);
    EXPECT_THAT(state(1).value(0).toStdString(), testing::HasSubstr("certificado"));

    setAccount(service.url().replace("https:", "http:"), "clinica", "s3creta");
    penloft({"1"});
    EXPECT_THAT(state(1).value(0).toStdString(), testing::HasSubstr("https://"));
    // Neither attempt may get as far as a request, which would carry the user and password.
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(Penloft, APollVisitsEachWaitingDocumentOnceAndRestoresThoseStillUnsigned)
{
    const QByteArray original = "%PDF-1.4 unsigned";
    // These five wait in state 1 and are the ones the poll asks about. The two below are signed
    // and deleted, and are passed over.
    for (int id = 1; id <= 5; ++id)
        addRequest(id, original, 1, 1, "H" + QString::number(id));
    addRequest(6, original, 1, 2, "H6");
    addRequest(7, original, 1, 4, "H7");
    service.setStatus("H1", statuses({"Unsigned"}).join(',').toUtf8());
    service.setStatus("H2", statuses({"Expired"}).join(',').toUtf8());
    service.setReply("getDocList H3", {"", 500});
    service.setStatus("H4", statuses({"Signed"}).join(',').toUtf8());
    // The list says signed, but this reply is no PDF. Request 4 must therefore go on waiting with
    // its original, so that a later poll can fetch the document.
    service.setReply("getSignedDoc H4", {R"({"result": "doc_not_found"})"});
    service.setStatus("H5", statuses({"Unsigned"}).join(',').toUtf8());
    QStringList seen;
    service.meanwhile = [&](const QByteArray& operation, const QByteArray& hash) {
        if (operation == "getDocList" && hash == "H5") {
            // A second connection sees what the program has committed, as another workstation
            // would.
            db::Connection workstation(login);
            seen = QStringList{workstation
                                   .selectValue("select list(estat, '') from (select estat from "
                                                "s_se_documents order by id_rsv)")
                                   .toString()};
        }
    };

    penloft({});
    EXPECT_EQ(seen, QStringList{"6111124"});
    EXPECT_EQ(texts("select estat from s_se_documents order by id_rsv"),
              (QStringList{"1", "1", "1", "1", "1", "2", "4"}));
    EXPECT_EQ(service.requests("getDocList").size(), 5);
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(pdf(id), original);

    // One pause after each document: each line is 15 seconds after the one before.
    const QStringList lines = logLines();
    // Documents 1 and 5 are merely unsigned, which is not logged. Document 2 comes after one
    // pause, hence 10:00:15. The pauses move the test clock and do not pass in real time: five of
    // 15 seconds would outlast the 60 seconds that penloft() waits.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "05/03/2026  10:00:15 ...... Document 2: estat desconegut \"Expired\"");
    EXPECT_THAT(lines[1].toStdString(), testing::StartsWith("05/03/2026  10:00:30 ...... Document 3: 500 "));
    EXPECT_THAT(lines[2].toStdString(), testing::StartsWith("05/03/2026  10:00:45 ...... Document 4: 0 "));
    EXPECT_THAT(lines[2].toStdString(), testing::HasSubstr("PDF"));
}

TEST_F(Penloft, ThePauseBetweenDocumentsComesFromTheIniFile)
{
    addRequest(1, "%PDF-1.4", 1, 1, "H1");
    addRequest(2, "%PDF-1.4", 1, 1, "H2");
    // A pause of 3 is raised to 5, text that is no number gives the usual 15, and 40 is taken as
    // it stands.
    const struct {
        const char* delay;
        const char* secondLine;
    } cases[] = {{"3", "10:00:05"}, {"x", "10:00:15"}, {"40", "10:00:40"}};
    for (const auto& [delay, secondLine] : cases) {
        // The program adds to a log that exists, so each case needs a new one for its count of
        // three lines.
        QFile::remove(os::installationDir() + "/log_20260305.txt");
        IniFile(os::installationDir() + "/trevane.ini").setValue("VIDSIGNER", "DELAY", delay);
        penloft({"0"});
        const QStringList lines = logLines();
        // No status was set, so the service's empty list gives one line for each document and
        // leaves both waiting for the next case. One more line comes before them.
        ASSERT_EQ(lines.size(), 3) << delay;
        EXPECT_THAT(lines[1].toStdString(), testing::HasSubstr("10:00:00 ...... Document 1: "));
        EXPECT_THAT(lines[2].toStdString(),
                    testing::HasSubstr(QString(secondLine).toStdString() + " ...... Document 2: "))
            << delay;
    }
}

TEST_F(Penloft, APollLeavesAloneWhatAnotherWorkstationChangedMeanwhile)
{
    const QByteArray original = "%PDF-1.4 original";
    addRequest(1, original, 1, 1, "H1");
    addRequest(2, original, 1, 1, "H2");
    addRequest(3, original, 1, 1, "H3");
    service.setStatus("H1", statuses({"Signed"}).join(',').toUtf8());
    service.setStatus("H2", statuses({"Rejected"}).join(',').toUtf8());
    service.setStatus("H3", statuses({"Unsigned"}).join(',').toUtf8());
    // Changes the request between the poll's question and the reply to it.
    service.meanwhile = [&](const QByteArray& operation, const QByteArray& hash) {
        if (operation != "getDocList")
            return;
        db::Connection workstation(login);
        if (hash == "H1" || hash == "H3")
            workstation.execute("update s_se_documents set estat = 4 where hash = :hash", {{"hash", hash}});
        else
            workstation.execute("update s_se_documents set hash = 'H2b' where hash = 'H2'");
    };
    penloft({"0"});
    // From the replies alone H1 would have become 2, H2 would be 3 and H3 back at 1. The poll must
    // not write over a request whose state or reference has changed since, so the deletions and
    // the new reference stand.
    EXPECT_EQ(texts("select estat, hash from s_se_documents order by id_rsv"), (QStringList{"4|H1", "1|H2b", "4|H3"}));
    EXPECT_EQ(pdf(1), original);
}

TEST_F(Penloft, TheServicePasswordIsStoredEncipheredAndNeverLogged)
{
    addRequest(1, "%PDF-1.4", 1, 1, "H1");
    penloft({"0"});
    const QString stored = value("select valor_text from parametres_generals where acronim = 'VIDPASS'").toString();
    EXPECT_TRUE(os::isEncryptedSecret(stored));
    EXPECT_EQ(os::decryptSecret(stored), "s3creta");
    penloft({"0"});
    // The second run finds the password enciphered and leaves the stored text as it is, instead of
    // enciphering it twice.
    EXPECT_EQ(value("select valor_text from parametres_generals where acronim = 'VIDPASS'").toString(), stored);
    ASSERT_EQ(service.requests().size(), 2);
    for (const HttpRequest& request : service.requests())
        EXPECT_EQ(request.field("vidPass"), "s3creta");
    EXPECT_FALSE(readFile(os::installationDir() + "/log_20260305.txt").contains("s3creta"));

    // Also while the account cannot be used yet.
    setAccount("", "clinica", "otra");
    // Without an address no request can go out, yet the new password must be enciphered.
    penloft({"0"});
    EXPECT_EQ(
        os::decryptSecret(value("select valor_text from parametres_generals where acronim = 'VIDPASS'").toString()),
        "otra");
    EXPECT_EQ(service.requests().size(), 2);
}

TEST_F(Penloft, WithoutAnAccountOfItsOwnItSignsInAsTheCompanyWithESignatureOn)
{
    addRequest(1, "%PDF-1.4", 1, 1, "H1");
    setAccount(service.url(), "", "");
    // A company's password is stored enciphered from the start, so the program has to decipher it
    // before it signs in.
    db.execute("update s_empreses set activa = 1, fe_activa = 1, empnom = 'CLÍNICA SOL', fe_user = 'sol', "
               "fe_pass = :secret",
               {{"secret", os::encryptSecret("clau-sol")}});
    penloft({"0"});
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests()[0].field("vidUser"), "sol");
    EXPECT_EQ(service.requests()[0].field("vidPass"), "clau-sol");
    const QString log = readFile(os::installationDir() + "/log_20260305.txt");
    EXPECT_TRUE(log.contains("CLÍNICA SOL: sol"));
    EXPECT_FALSE(log.contains("clau-sol"));

    // The companion's own account comes first.
    setAccount(service.url(), "clinica", "s3creta");
    penloft({"0"});
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_EQ(service.requests()[1].field("vidUser"), "clinica");
}

TEST_F(Penloft, DoesNothingWithoutAnAccountADatabaseOrATaskItKnows)
{
    addRequest(12, "%PDF-1.4", 1, 3, "H12");
    penloft({"12", "Reenviar"});
    penloft({"0", "esborrar"});
    // Both runs log their word and then do nothing. The log is kept between runs, so the later
    // messages have the indexes 2, 3 and 4.
    EXPECT_EQ(logged(), (QStringList{"Operacio a fer Reenviar", "Operacio a fer esborrar"}));
    penloft({"doce"});
    EXPECT_THAT(logged().value(2).toStdString(), testing::HasSubstr("doce"));

    // A password of blanks counts as none.
    setAccount(service.url(), "clinica", "   ");
    penloft({"12"});
    EXPECT_THAT(logged().value(3).toStdString(), testing::HasSubstr("servei de signatura"));

    setAccount(service.url(), "clinica", "s3creta");
    // Points the program to a database that does not exist. The test's own connection stays open,
    // so state() can still read the request afterwards.
    IniFile(os::installationDir() + "/trevane.ini").setValue("SERVER", "NOMSERVER", "missing.fdb");
    penloft({"12"});
    EXPECT_EQ(logged().size(), 5);
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(state(12), QStringList{"3|H12|"});
}

TEST_F(Penloft, ARefusedDeleteKeepsTheStateAndTellsWhy)
{
    addRequest(1, "%PDF-1.4", 1, 2, "H1");
    addRequest(2, "%PDF-1.4", 1, 3, "H2");
    // A refusal is stored with the service's own word as the error, while a failed call gets a
    // text about the communication. In both cases the state stays, so the request does not look
    // deleted.
    service.setReply("deleteDoc H1", {R"({"result": "doc_not_found"})"});
    service.setReply("deleteDoc H2", {"", 500});
    penloft({"1", "esborrar"});
    penloft({"2", "esborrar"});
    EXPECT_EQ(state(1), QStringList{"2|H1|doc_not_found"});
    EXPECT_THAT(state(2).value(0).toStdString(), testing::StartsWith("3|H2|Ha fallado la comunicación"));
}

TEST_F(Penloft, ASendWaitsForARunningPollWhileASecondPollGivesWay)
{
    addRequest(1, "%PDF-1.4", 1, 1, "H1");
    addRequest(2, "%PDF-1.4", 1);
    // The first semaphore tells the test that the poll has reached the service; the second holds
    // the reply back until the test has started the other two programs.
    QSemaphore asked, answer;
    service.meanwhile = [&](const QByteArray& operation, const QByteArray&) {
        if (operation == "getDocList") {
            asked.release();
            // The time limit frees the server's thread if the test ends early.
            answer.tryAcquire(1, 30'000);
        }
    };
    QProcess poll, secondPoll, send;
    startProgram(poll, {"0"});
    ASSERT_TRUE(asked.tryAcquire(1, 30'000));

    startProgram(secondPoll, {"0"});
    // The first poll still hangs on its reply here, so the second cannot have waited for it.
    EXPECT_TRUE(secondPoll.waitForFinished(30'000));
    startProgram(send, {"2"});
    // Must still be running after a second, because the send waits for the poll to end.
    EXPECT_FALSE(send.waitForFinished(1000));
    answer.release();
    EXPECT_TRUE(poll.waitForFinished(30'000));
    EXPECT_TRUE(send.waitForFinished(30'000));

    // One question and one send: the second poll asked nothing. Request 2 had no state yet, so the
    // first poll passed it over.
    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_TRUE(service.requests()[1].path.endsWith("send2SignAmbrela"));
    EXPECT_EQ(state(2), QStringList{"1|HASH-1|"});
}
