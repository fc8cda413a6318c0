/*
 * Keeps record locks as rows of the table semaforos, identified by kind and record. CtrlSemafor
 * runs the statement for one mode, and RecordLock ties taking and releasing to the lifetime of an
 * object.
 */
#include "chart/visits/Locks.h"

#include "core/messages/UConstOrvo.h"
#include "core/session/UFValors.h"
#include "platform/db/Connection.h"

#include <QDebug>

namespace {
enum Mode { Release = -1, Test = 0, Take = 1 };
}

bool CtrlSemafor(db::Connection& db, int kind, int record, int mode, QString& holder)
{
    db::Params lock{{"kind", kind}, {"record", record}};
    holder.clear();
    switch (mode) {
    // A row that lock_is_live no longer accepts is ignored, so an expired lock tests as free.
    case Test: {
        const auto row = db.selectRow("select usuari from semaforos where semaforo = :kind and registro = :record "
                                      "and lock_is_live(modificado)",
                                      lock);
        holder = row["usuari"].toString();
        return bool(row);
    }
    case Take: {
        const auto row =
            db.call("execute procedure take_record_lock(:kind, :record, :name)", lock.set("name", FValors.NomUsuari));
        holder = row["holder"].toString();
        return row["taken"].toBool();
    }
    // The delete does not look at the user, so the caller must be the one who holds the lock.
    case Release: db.execute("delete from semaforos where semaforo = :kind and registro = :record", lock); return false;
    default: return true;
    }
}

namespace chart {

RecordBusy::RecordBusy(const QString& holder) : Error(strmsg(1061) + " " + holder) {}

RecordLock::RecordLock(db::Connection& db, LockKind kind, int record)
    : m_db(db), m_kind(static_cast<int>(kind)), m_record(record)
{
    // Throwing here means the destructor never runs, so a failed attempt does not delete the other
    // user's lock.
    if (QString holder; !CtrlSemafor(m_db, m_kind, m_record, Take, holder))
        throw RecordBusy(holder);
}

RecordLock::~RecordLock()
{
    // A release made inside a transaction is undone if that transaction rolls back. While an
    // exception is unwinding, the lock is therefore released again even if m_released is set.
    if (m_released && std::uncaught_exceptions() == 0)
        return;
    // An exception leaving a destructor would end the program, so a database failure is only
    // logged.
    try {
        release();
    } catch (const db::Error& error) {
        qWarning() << "A record lock is left to expire:" << error.message();
    }
}

void RecordLock::release()
{
    QString holder;
    CtrlSemafor(m_db, m_kind, m_record, Release, holder);
    m_released = true;
}

}  // namespace chart
