#pragma once

// What the tests of workstations on a server share: the clinic they work in, the workstation processes and their
// journals, and the checks of what they left behind.

#include "support/FirebirdServer.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <random>
#include <vector>

namespace stress {

/// Adds to a clinic whose books are open what the workstations share besides: three more patients who pay by
/// direct debit, an insurer, a bank account that presents direct debits, two warehouses with an article each, a
/// supplier and a department.
void furnish(db::Connection& db);

/// What one run of a workstation said it did.
struct Journal {
    QStringList done;
    QStringList told;   ///< the refusals and busy records, as "<operation> <reason>" and "<operation>"
    int exitCode = -1;  ///< -1 while it never got to say
    int refused = 0;
    int busy = 0;
    QString why;
};

/// Workstation processes, each writing to a journal of its own, with every kind of operation in their mix.
class Workstations {
public:
    explicit Workstations(const db::Login& login) : m_login(login) {}
    ~Workstations() { waitForAll(); }

    /// Starts one; with no number of operations it does each kind in turn, twice over.
    QProcess* start(unsigned seed, int operations);
    void waitForAll();
    /// Kills the running ones one by one, at random moments. Gives how many were still alive.
    int killOneByOne(std::mt19937& random);
    /// The journals of the runs started from `first` on.
    std::vector<Journal> journals(int first = 0) const;
    int started() const { return m_started; }

private:
    db::Login m_login;
    QTemporaryDir m_journals;
    std::vector<std::unique_ptr<QProcess>> m_running;
    int m_started = 0;
};

/// Each operation that a workstation was told is done, which is not there as it was told.
QStringList missing(db::Connection& db, const std::vector<Journal>& all);
/// What the database breaks of the ledger's and the stock's invariants, and of the numbering of every series.
QStringList faults(db::Connection& db);
/// Each index of the clinic's tables whose walk, in its own order, finds another number of rows than a natural scan
/// of its table. `walked` is set to how many indexes there are.
QStringList indexCounts(db::Connection& db, int& walked);
/// The errors that the server's validation of the database finds, through its service manager.
QStringList serviceValidation(const FirebirdServer& server, const db::Login& login);
/// The errors that `gfix -v -full` finds in the database, which nobody may be using.
QStringList fullValidation(const FirebirdServer& server, const db::Login& login);
/// Prints sums of what the journals tell.
void summarise(const std::vector<Journal>& all, qint64 elapsed);

}  // namespace stress
