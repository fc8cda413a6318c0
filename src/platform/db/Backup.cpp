/*
 * Backs up and restores databases through Firebird's service manager, on the server that the
 * connection string names or in the embedded engine if it names none. Both directions start the
 * service and then read its output, line by line, until it has ended.
 */
#include "platform/db/Backup.h"

#include "platform/base/Text.h"
#include "platform/db/Client.h"
#include "platform/db/Engine.h"

#include <QScopeGuard>
#include <QtEndian>

#include <ibase.h>

namespace db {

using namespace client;
using namespace Firebird;

namespace {

/// The server's part of a connection string, with its separator; empty for the embedded engine.
QString serverOf(const QString& database)
{
    if (!isRemote(database))
        return {};
    const qsizetype scheme = database.indexOf("://");
    return database.left((scheme < 0 ? database.indexOf(u':') : database.indexOf(u'/', scheme + 3)) + 1);
}

void runService(const Login& login, unsigned char action, const QString& file, const BackupProgress& progress)
{
    Status status;
    const QString server = serverOf(login.database);
    ParameterBlock credentials(IXpbBuilder::SPB_ATTACH);
    credentials.add(isc_spb_user_name, login.user);
    if (!login.password.isEmpty())
        credentials.add(isc_spb_password, login.password);
    Handle<IService> service(provider()->attachServiceManager(&status, (server + "service_mgr").toUtf8().constData(),
                                                              credentials.size(), credentials.data()));
    // Declared after the handle, so the service is detached before the handle goes, also when
    // `progress` throws.
    const auto detach = qScopeGuard([&] { finishQuietly(service, &IService::detach); });

    ParameterBlock request(IXpbBuilder::SPB_START);
    // The service opens the file on its own machine, so the server's part is cut off.
    const QString database = server.isEmpty() ? ownEmbeddedFile(login.database, action == isc_action_svc_restore)
                                              : login.database.mid(server.size());
    request.add(action).add(isc_spb_dbname, database).add(isc_spb_bkp_file, file);
    if (action == isc_action_svc_restore)
        request.add(isc_spb_options, isc_spb_res_create);
    // Without this a backup or restore prints no lines for the loop below to pass on.
    request.add(isc_spb_verbose);
    service->start(&status, request.size(), request.data());

    const unsigned char item = isc_info_svc_line;
    unsigned char reply[4096];
    for (;;) {
        service->query(&status, 0, nullptr, 1, &item, sizeof reply, reply);
        // A reply is the item's byte, a length in two bytes with the low one first, and the text
        // from the fourth byte on: 5 and 0 announce five bytes. A length of 0 ends the loop.
        const int length = reply[0] == item ? qFromLittleEndian<quint16>(reply + 1) : 0;
        if (length == 0)
            return;
        if (progress)
            progress(decodeText(QByteArray(reinterpret_cast<const char*>(reply + 3), length)).trimmed());
    }
}

}  // namespace

void backUp(const Login& login, const QString& file, const BackupProgress& progress)
{
    runService(login, isc_action_svc_backup, file, progress);
}

void restore(const QString& file, const Login& login, const BackupProgress& progress)
{
    runService(login, isc_action_svc_restore, file, progress);
}

}  // namespace db
