#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

/// Runs `operation` as another workstation would, on a connection of its own, while `db` holds a transaction in which
/// `hold` has written; that transaction commits a moment later. Gives the error that the operation ended with, empty
/// when it succeeded.
QString whileAnotherWrites(db::Connection& db, const db::Login& login, const std::function<void()>& hold,
                           const std::function<void(db::Connection&)>& operation);

/// A workstation's part in a test of workstations as processes of their own. Given the orders that the test starts it
/// with, it does its work and gives how many times it succeeded; anything it throws ends its process as a failure.
using Station = std::function<int(const QStringList& orders)>;

/// Makes `station` known by that name, for `runStations`: each test program's entry runs it, and no test, in a process
/// started to be that station. Registers at start-up, as `[[maybe_unused]] const bool added = addStation(...);`.
bool addStation(const QString& name, Station station);

/// Runs at once a process of this test program for each list of orders, each being the station of that name with its
/// orders, and expects each to finish within `timeout` and succeed. Gives, in order, how many times each one's work
/// succeeded; -1 for one that did not get to say.
std::vector<int> runStations(const QString& name, const std::vector<QStringList>& orders,
                             std::chrono::milliseconds timeout = std::chrono::minutes(4));

/// As `runStations`, one process for each action, each given `login` and its action and `times` as its orders.
std::vector<int> runStations(const QString& name, const db::Login& login, const QStringList& actions, int times);

/// The exit code of the station that the program's arguments name, once it has run; nothing when they name none, and
/// the program runs its tests.
std::optional<int> runStationIfAsked(const QStringList& arguments);
