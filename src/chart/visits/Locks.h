#pragma once

#include "platform/base/Error.h"

namespace db {
class Connection;
}

/// Tests (mode 0), takes (1) or releases (-1) the lock of a record. Testing gives true, and the holder, when it is
/// held; taking gives false, and the holder, when somebody else got it first; releasing gives false; any other mode,
/// true.
bool CtrlSemafor(db::Connection& db, int kind, int record, int mode, QString& holder);

namespace chart {

enum class LockKind { Appointment = 2, Visit = 3 };

/// Another workstation holds the lock. The message names its user.
class RecordBusy : public Error {
public:
    explicit RecordBusy(const QString& holder);
};

/// Holds a record's lock while it lives; throws RecordBusy. Take it before the transaction begins, so that the other
/// workstations see it, and never keep it across a dialog: after a minute it counts as abandoned.
class RecordLock {
public:
    RecordLock(db::Connection& db, LockKind kind, int record);
    RecordLock(const RecordLock&) = delete;
    ~RecordLock();

    /// Lets go as part of the open transaction, so that the work and the release are committed together.
    void release();

private:
    db::Connection& m_db;
    int m_kind;
    int m_record;
    bool m_released = false;
};

}  // namespace chart
