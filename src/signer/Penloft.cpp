/*
 * Carries out one task of the signature companion between the table s_se_documents and the signing
 * service. run reads the task, claims the single instance, connects and dispatches; the task
 * methods rely on Connectar having opened m_db and filled m_service. The column estat drives the
 * work: 1 waits for signatures, 2 is signed and stored, 3 rejected, 4 deleted, 5 not sent, and 6
 * still unsigned in the current poll. The column hash holds the service's reference, and a poll
 * changes a row only while both are as it read them.
 */
#include "signer/Penloft.h"

#include "core/session/Storage.h"
#include "platform/base/Clock.h"
#include "platform/base/IniFile.h"
#include "platform/db/Engine.h"
#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/os/SingleInstance.h"

#include <QCoreApplication>

namespace signer {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("signer", text);
}

// The least number of seconds between two documents of a poll: a DELAY of 2 becomes 5, one of 20
// stays 20.
constexpr int minimumPause = 5;
// Reasons stored in the column error are cut to this many characters.
constexpr qsizetype errorLength = 1000;

}  // namespace

// "12" sends, "12 reenviar" sends again, "0" polls, "0 esborrar" does nothing and "abc" is
// invalid. A number too large for an int is invalid too, since toInt reports it as a failure.
Task readTask(const QStringList& arguments)
{
    Task task;
    if (arguments.isEmpty())
        return task;
    bool number = false;
    task.id = arguments[0].toInt(&number);
    task.Operacio = arguments.value(1);
    // Must be tested first: a failed toInt leaves the id at 0, which would otherwise read as a
    // poll.
    if (!number)
        task.kind = Task::Invalid;
    else if (task.Operacio.isEmpty())
        task.kind = task.id > 0 ? Task::Send : Task::Poll;
    else if (task.id > 0 && task.Operacio == "reenviar")
        task.kind = Task::Resend;
    else if (task.id > 0 && task.Operacio == "esborrar")
        task.kind = Task::Delete;
    else
        task.kind = Task::Nothing;
    return task;
}

Penloft::Penloft(QStringList arguments) : m_arguments(std::move(arguments)), m_log(Clock::today()) {}

// Being noexcept, it would end the process if an exception escaped, so the handler that writes the
// log has a handler of its own. The task is read before the claim because its kind decides whether
// to wait, and the claim object stays in scope until the task is done.
void Penloft::run() noexcept
{
    try {
        const Task task = readTask(m_arguments);
        os::SingleInstance instance("PENLOFT");
        if (!instance.claim(task.waitsForOthers() ? -1 : 0))  // -1 waits as long as it takes
            return;
        if (!Connectar())
            return;
        // Checked after connecting, so a bad argument is reported only when the database and the
        // account are in order; before that, their own failure is what the log shows. The kind
        // Invalid implies at least one argument, so index 0 exists.
        if (task.kind == Task::Invalid)
            throw Error(tr("El primer argumento no es un número: %1").arg(m_arguments[0]));
        if (!m_arguments.isEmpty())
            log("Operacio a fer " + task.Operacio);
        switch (task.kind) {
        case Task::Poll: return Actualitzar();
        case Task::Send: return Envia(task.id, false);
        case Task::Resend: return Envia(task.id, true);
        case Task::Delete: return Esborrar(task.id);
        case Task::Nothing:
        case Task::Invalid: return;
        }
    } catch (const std::exception& error) {
        try {
            m_log.failure(error);
        } catch (const std::exception&) {
            // With no log to write to, there is nobody left to tell.
        }
    }
}

bool Penloft::Connectar()
{
    const IniFile ini(os::nativePath("TREVANE.INI"));
    m_espera = std::max(minimumPause, ini.intValue("VIDSIGNER", "DELAY", 15));
    const QString database = ini.value("SERVER", "NOMSERVER");
    const QString user = os::setting("database", "user");
    db::Login login{db::isRemote(database) ? database : os::nativePath(database), user.isEmpty() ? "SYSDBA" : user,
                    os::setting("database", "ClauBD")};
    try {
        m_db.open(login);
    } catch (const db::Error& error) {
        // A second password cannot help when the connection is lost, so that error goes straight
        // to run. Any other is answered with one more attempt under ClauBD2, whose failure also
        // ends in run.
        if (error.isConnectionLost())
            throw;
        login.password = os::setting("database", "ClauBD2");
        m_db.open(login);
    }
    readAccount();
    // readAccount leaves m_service empty when the account is incomplete. Stopping here keeps the
    // tasks from dereferencing it.
    if (!m_service) {
        log("Falten l'adreça, l'usuari o la clau del servei de signatura");
        return false;
    }
    return true;
}

void Penloft::readAccount()
{
    Account account{core::generalSetting(m_db, "VIDSIGNER_API_URL"), core::generalSetting(m_db, "VIDSIGNER_API_VERSIO"),
                    core::generalSetting(m_db, "VIDUSER")};
    // The row with idioma 1 gets sort key 0 and comes before those of other languages.
    const QString stored = m_db.selectValue("select valor_text from parametres_generals where acronim = 'VIDPASS' "
                                            "order by iif(idioma = 1, 0, 1)")
                               .toString();
    // No window writes the password: one typed into the table in the clear is enciphered the first time it is read.
    if (!stored.trimmed().isEmpty() && !os::isEncryptedSecret(stored)) {
        // Matching on the text just read leaves alone a password that was changed in the meantime,
        // and enciphers every row holding the same text. The variable stored is not changed, so
        // decryptSecret below receives the text as it was read.
        m_db.execute("update parametres_generals set valor_text = :secret where acronim = 'VIDPASS' and "
                     "valor_text = :plain",
                     {{"secret", os::encryptSecret(stored)}, {"plain", stored}});
    }
    account.password = os::decryptSecret(stored);
    // Without an account of its own the companion signs in as the first active company with e-signature on.
    if (account.user.isEmpty()) {
        // Only the user and the password come from the company; address and version remain the
        // general ones. Companies with a null or blank fe_user are passed over, but a blank
        // password is not looked at here: it makes the account incomplete.
        const db::Row company =
            m_db.selectRow("select first 1 empnom, fe_user, fe_pass from s_empreses where activa = 1 and fe_activa = 1 "
                           "and trim(coalesce(fe_user, '')) <> '' order by empregistre");
        if (company) {
            account.user = company["FE_USER"].toString().trimmed();
            account.password = os::decryptSecret(company["FE_PASS"].toString());
            log("Compte del servei de l'empresa " + company["EMPNOM"].toString().trimmed() + ": " + account.user);
        }
    }
    if (account.isComplete())
        m_service.emplace(std::move(account));
}

// Sends the PDF and its signers as one form and stores the reference that comes back. An id
// without a row ends like a missing PDF, and the update then matches nothing.
void Penloft::Envia(int id, bool resend)
{
    log("Url enviament " + m_service->address("send2SignAmbrela"));
    const db::Row row =
        m_db.selectRow("select pdf_final, estat, hash from s_se_documents where id_rsv = :id", {{"id", id}});
    QByteArray file;
    if (row) {
        file = base64encode(row["pdf_final"].toBytes());
        log("Creat PDF en format base64encode");
    }
    // State 5 takes the document out of the polls, which read only state 1.
    const auto failed = [&](const QString& reason) {
        m_db.execute("update s_se_documents set estat = 5, error = :error where id_rsv = :id",
                     {{"id", id}, {"error", reason.left(errorLength)}});
    };
    if (file.isEmpty())
        return failed("No hay PDF");

    try {
        net::FormFields fields{{"file", file}};
        // Only a request that is still out can be sent again under its reference; any other goes as a new one.
        const QString hash = row["hash"].toString().trimmed();
        if (resend && row["estat"].toInt() == 1 && !hash.isEmpty())
            fields.append({"vidHash", hash.toUtf8()});
        for (const db::Row& signer : m_db.select("select signant, nom, document, numero, pos_x, pos_y, tag "
                                                 "from s_se_signants where id_rsv = :id order by signant",
                                                 {{"id", id}})) {
            // The bracket is left open for the endings below to close: signer 2 gives
            // "signers[2][nom]" and "signers[2][visible][posx]".
            const QByteArray name = "signers[" + QByteArray::number(signer["signant"].toInt());
            fields.append({name + "][nom]", signer["nom"].toString().toUtf8()});
            fields.append({name + "][document]", signer["document"].toString().toUtf8()});
            fields.append({name + "][numero]", signer["numero"].toString().toUtf8()});
            fields.append({name + "][visible][posx]", QByteArray::number(signer["pos_x"].toInt())});
            fields.append({name + "][visible][posy]", QByteArray::number(signer["pos_y"].toInt())});
            // The size is the same for every signer; only position and anchor come from the row.
            fields.append({name + "][visible][sizex]", "63"});
            fields.append({name + "][visible][sizey]", "20"});
            fields.append({name + "][visible][anchor]", signer["tag"].toString().toUtf8()});
        }
        log("tots els parametres carregats i fem POST");
        const net::HttpReply reply = m_service->post("send2SignAmbrela", fields);
        log("post fet sense error");
        const QString answer = Service::resultText(reply);
        log("hash de retorn " + answer);
        // Without a reference, neither a poll nor a deletion could name the document at the
        // service, so a blank answer counts as a failure.
        if (answer.trimmed().isEmpty())
            throw Error(tr("El servicio de firma no ha devuelto la referencia del documento"));
        // Reference and state change in one statement, so no poll can find the row newly waiting
        // under an old reference. An earlier error is cleared with them.
        m_db.execute("update s_se_documents set hash = :hash, estat = 1, error = null where id_rsv = :id",
                     {{"id", id}, {"hash", answer}});
    } catch (const Error& error) {
        m_log.failure(error);
        failed(error.message());
    }
}

// Deletes at the service first and marks the row only on the exact answer "doc_deleted". Any other
// answer, or an Error, leaves estat as it is and is stored as the reason.
void Penloft::Esborrar(int id)
{
    const db::Row row = m_db.selectRow("select hash from s_se_documents where id_rsv = :id", {{"id", id}});
    if (!row)
        return;
    const QString hash = row["hash"].toString();
    QString refusal;
    try {
        const QString answer = Service::resultText(m_service->post("deleteDoc", {{"vidHash", hash.toUtf8()}}));
        if (answer == "doc_deleted") {
            // A request sent again meanwhile has another reference, which is still at the service.
            m_db.execute("update s_se_documents set estat = 4, error = null where id_rsv = :id and "
                         "coalesce(hash, '') = :hash",
                         {{"id", id}, {"hash", hash}});
            return;
        }
        refusal = answer;
    } catch (const Error& error) {
        m_log.failure(error);
        refusal = error.message();
    }
    m_db.execute("update s_se_documents set error = :error where id_rsv = :id",
                 {{"id", id}, {"error", refusal.left(errorLength)}});
}

void Penloft::Actualitzar()
{
    // Each waiting document is asked about once, in turn; one that fails or gets an unknown answer waits for the
    // next poll, and does not hold up the others.
    const db::Rows waiting = m_db.select("select id_rsv, hash from s_se_documents where estat = 1 order by id_rsv + 0");
    for (const db::Row& document : waiting) {
        const int id = document["id_rsv"].toInt();
        try {
            visit(id, document["hash"].toString());
        } catch (const Error& error) {
            m_log.failure(error, tr("Document %1: ").arg(id));
        }
        // Also follows the last document: four documents at 15 seconds pause for 60 seconds in
        // all, during which the run keeps its claim.
        Clock::pause(std::chrono::seconds(m_espera));
    }
    // Puts the unsigned documents back in line for the next poll. As no id is named, rows left at
    // 6 by a poll that was cut short return as well.
    m_db.execute("update s_se_documents set estat = 1 where estat = 6");
}

void Penloft::visit(int id, const QString& hash)
{
    // The words are compared exactly, case included. An empty status, from a list without entries,
    // ends in the last branch and leaves the document waiting.
    const QString status = m_service->EstatDoc(hash);
    if (status == "Signed")
        Descarrega(id, hash);
    else if (status == "Rejected")
        setState(id, hash, 3);
    else if (status == "Unsigned")
        setState(id, hash, 6);
    else
        log(tr("Document %1: estat desconegut \"%2\"").arg(id).arg(status));
}

void Penloft::Descarrega(int id, const QString& hash)
{
    // Downloaded before the transaction starts, so that no row stays locked during a slow reply.
    const QByteArray signedPdf = m_service->signedDocument(hash);
    db::Transaction transaction(m_db);
    // State and reference are checked again because the document may have been deleted or resent
    // during the download. The lock then keeps the row unchanged until the commit.
    const db::Rows rows = m_db.selectWriting("select docregistre from s_se_documents where id_rsv = :id and "
                                             "estat = 1 and coalesce(hash, '') = :hash with lock",
                                             {{"id", id}, {"hash", hash}});
    if (rows.empty())
        return log(tr("Document %1: ha canviat mentrestant, no es desa la signatura").arg(id));
    // Replaces the PDF already stored under this docregistre, or adds a row if there is none. It
    // shares the transaction with the change to state 2, so a document is never marked signed
    // without its PDF.
    m_db.execute("update or insert into documents (docregistre, document) values (:document, :pdf) "
                 "matching (docregistre)",
                 {{"document", rows[0]["docregistre"]}, {"pdf", signedPdf}});
    m_db.execute("update s_se_documents set estat = 2, error = null where id_rsv = :id", {{"id", id}});
    transaction.commit();
}

void Penloft::setState(int id, const QString& hash, int state)
{
    // In SQL a null hash equals nothing, not even an empty text; coalesce makes such a row
    // comparable.
    const int changed = m_db.execute("update s_se_documents set estat = :estat where id_rsv = :id and estat = 1 and "
                                     "coalesce(hash, '') = :hash",
                                     {{"id", id}, {"hash", hash}, {"estat", state}});
    if (changed == 0)
        log(tr("Document %1: ha canviat mentrestant").arg(id));
}

}  // namespace signer
