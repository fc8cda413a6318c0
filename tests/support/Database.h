#pragma once

#include "platform/db/Connection.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

/// What a test's database holds when the test begins.
enum class Contents { Nothing, EmptyClinic, SmallSample, LargeSample };

/// Makes a temporary folder this process's installation, its current folder and its home for settings.
/// It must be called before the application object is made.
void startTestInstallation();
/// Empties the installation and gives it its INI files and a fresh database, to which the result leads.
db::Login resetInstallation(Contents contents);
/// Puts a program of this build into the installation, where it finds the test's database; returns its path.
QString installProgram(const QString& name);

/// A test with a database of its own in a fresh installation folder (os::installationDir()).
class DatabaseTest : public testing::Test {
protected:
    explicit DatabaseTest(Contents contents = Contents::EmptyClinic);
    ~DatabaseTest() override;

    /// The rows of a table, with an optional condition: count("s_citacions where citestat = '1'").
    int count(const QString& rows, const db::Params& params = {});
    db::Value value(const QString& sql, const db::Params& params = {}) { return db.selectValue(sql, params); }
    /// Each row as its columns' texts joined by "|", for comparing a whole result at once.
    QStringList texts(const QString& sql, const db::Params& params = {});
    /// Runs several statements, each ended by a semicolon.
    void run(const QString& script);

    /// Fails the first statement that `operation` runs on `connection`, then the second, and so on until it passes.
    /// After each failure every table must be as it was.
    void expectAllOrNothing(db::Connection& connection, const std::function<void()>& operation);

    const db::Login login;
    /// The test's own connection. To the code under test it may stand for another workstation.
    db::Connection db;

private:
    QMap<QString, size_t> tableDigests();
};

/// The same on the small sample clinic.
class SampleDatabaseTest : public DatabaseTest {
protected:
    SampleDatabaseTest() : DatabaseTest(Contents::SmallSample) {}
};
