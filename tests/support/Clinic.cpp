/*
 * Runs a test against a live application session by swapping the process-wide hooks and globals
 * for the test's lifetime and putting them back afterwards. The constructor routes message boxes,
 * database errors, Qt messages and program launches into the fixture, then connects, loads the
 * settings and logs in. Tests queue the boxes they expect, and `answer` consumes that queue
 * strictly in order while the application runs. The remaining helpers change rows through `db` and
 * then refresh what the application holds in memory.
 */
#include "support/Clinic.h"

#include "core/messages/DatabaseErrors.h"
#include "core/security/AppDBSeguridad.h"
#include "core/security/RightsRows.h"
#include "core/session/Session.h"
#include "core/session/Storage.h"
#include "core/windows/MainWindow.h"
#include "platform/forms/Guard.h"
#include "platform/os/Paths.h"
#include "support/LoggingIn.h"

namespace {

void failOnCritical(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg)
        ADD_FAILURE() << text.toStdString();
    else if (!text.startsWith("This plugin does not support"))
        std::cerr << text.toStdString() << '\n';
}

}  // namespace

Clinic::Clinic(Contents contents, Start start) : DatabaseTest(contents)
{
    qputenv("COMPUTERNAME", "RECEPCION");
    qputenv("USERNAME", "maria");
    core::setMessageHandler([this](core::MessageRequest& request) { return answer(request); });
    forms::setErrorHandler(TractaErrorBD);
    qInstallMessageHandler(failOnCritical);
    os::setLauncher([this](const os::Launch& launch) { launches.push_back(launch); });

    DMArxius.connectTo(login.database);
    FValors.useSessionSwitches();
    FValors.CargaParametres(db);
    if (start == Start::BeforeLogin)
        return;
    // Contents that bring their own user 0 keep it; the insert only fills the gap, since the login
    // below needs that row.
    if (count("s_usuaris where usrregistre = 0") == 0)
        db.execute("insert into s_usuaris (usrregistre, usrnom, usrgrup, usrcorreu) values (0, 'SUPERVISOR', 1, 1)");
    core::CompruebaMaquina(db);
    logInAs(0);
}

Clinic::~Clinic()
{
    // Windows still open would outlive the connection that they read from.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Deleting one window can destroy others that it owns. The QPointer copies turn null then, so
    // no window is deleted twice.
    for (const QPointer<QWidget>& window : QList<QPointer<QWidget>>(windows.begin(), windows.end())) {
        if (window && window->testAttribute(Qt::WA_DeleteOnClose))
            delete window;
    }
    for (const Expectation& expected : m_expected)
        ADD_FAILURE() << "No message box said: " << expected.part.toStdString();

    // The handlers capture `this`, so they must be gone before the fixture is; they stay until
    // here so that closing windows can still be answered.
    core::setMessageHandler({});
    forms::setErrorHandler({});
    qInstallMessageHandler(nullptr);
    os::setLauncher({});
    DMArxius.close();
    DMArxius.FitxersTemporals.clear();
    FValors = {};
    AppDBSeguridad1 = {};
    QDir(os::temporaryDir()).removeRecursively();
}

void Clinic::expectMessage(const QString& part)
{
    m_expected.push_back({part});
}

void Clinic::expectFirstLogin(const QString& newPassword)
{
    expectLogin("supervisor", "galot");
    onDialog("FCambio_PasswordNOU", [this, newPassword](QDialog& change) {
        // Queued only once the change dialog is open, just before the step that brings the box up.
        expectMessage("La clave ha sido actualizada");
        tryNewPassword(change, newPassword);
    });
}

void Clinic::expectQuestion(const QString& part, Answer answer)
{
    m_expected.push_back({part, answer});
}

void Clinic::expectInput(const QString& part, const QString& typed, Answer answer)
{
    m_expected.push_back({part, answer, typed});
}

// Only the front of the queue is compared. A box that does not match leaves the queue untouched:
// with "A" and "B" queued, a first box "B" fails, "A" then matches, and the leftover "B" fails
// again in the destructor.
int Clinic::answer(core::MessageRequest& request)
{
    messages.push_back(request);
    const QString text = request.text.plain();
    if (m_expected.empty() || !text.contains(m_expected.front().part)) {
        ADD_FAILURE() << "Unexpected message box: " << text.toStdString() << '\n' << request.details.toStdString();
        return SecondButton;
    }
    // Copied, because pop_front destroys the element.
    const Expectation expected = m_expected.front();
    m_expected.pop_front();
    // An expectation without an answer stands for a plain message, so the kind of box must agree
    // with how it was queued.
    EXPECT_EQ(request.kind == Msg::Question, expected.answer.has_value()) << "Is it a question? " << text.toStdString();
    request.answer = expected.typed;
    return int(expected.answer.value_or(Answer::No));
}

void Clinic::setParameters(const QString& assignments)
{
    // The assignments go into the SQL as written, so text values need their own quotes.
    db.execute("update parametres set " + assignments + " where terminal = 1");
    core::reloadSettings();
}

int Clinic::addUser(const QString& name, bool administrator)
{
    const int user = core::nextId(db, "C_USUARIS");
    db.execute("insert into s_usuaris (usrregistre, usrnom, usrgrup, usrcorreu) values (:id, :name, :administrator, 1)",
               {{"id", user}, {"name", name}, {"administrator", administrator}});
    // Firebird cannot infer the type of a bare parameter in a select list, hence the cast.
    db.execute("insert into s_usuaris_rc (usrregistre, prfregistre) "
               "select cast(:id as integer), prfregistre from s_professionals where prfregistre > 0",
               {{"id", user}});
    return user;
}

void Clinic::logInAs(int user)
{
    core::adoptUser(DMArxius.FIBDades(), user);
    core::beginSession(DMArxius.FIBDades());
}

void Clinic::denyRight(const QString& formClass, const QString& component, const QString& property)
{
    // The main menu is declared by the main window, which most tests do without.
    if (formClass == "TFPrincipal" && !core::mainAction("ASalir")) {
        const rights::ProtectedForm menu(formClass, "Menú", {rights::control(component, component)});
        rights::writeRow(db, {0, formClass, rights::itemListDocument(rights::formEntries(menu, 999))});
    }
    rights::Entries denied;
    for (const QString& name :
         property.isEmpty() ? QStringList{"visible", "enabled", "edicion", "tabvisible"} : QStringList{property})
        denied.push_back({component, name, "NO"});
    // The row's key joins form and user name, as in "TFPrincipal" + "SUPERVISOR".
    rights::writeRow(db, {0, formClass + FValors.NomUsuari, rights::componentsDocument(denied)});
    AppDBSeguridad1.CargaPropiedades(db);
    EXPECT_FALSE(AppDBSeguridad1.allows(formClass, component)) << component.toStdString() << " is not declared";
}

int Clinic::audited(const QString& section, const QString& operation)
{
    // Both names are cut to 30 characters, so a longer one matches a row holding just its first
    // 30.
    return count("s_auditoria where seccio = :section and operacio = :operation",
                 {{"section", section.left(30)}, {"operation", operation.left(30)}});
}
