#pragma once

namespace db {

class Connection;

/// While it lives, each transaction that begins on the connection sees the database as it was when it began, so that
/// what another workstation commits meanwhile is seen whole or not at all. A row that another workstation has changed
/// since cannot be written: the write fails as a collision, and the work is to be run again. A transaction begun
/// before it, or inside another, goes on reading as it did.
class SnapshotWriting {
public:
    explicit SnapshotWriting(Connection& connection);
    SnapshotWriting(const SnapshotWriting&) = delete;
    SnapshotWriting& operator=(const SnapshotWriting&) = delete;
    ~SnapshotWriting();

private:
    const Connection* m_connection;
};

}  // namespace db
