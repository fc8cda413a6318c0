/*
 * Tests the dialog that selects audit rows to export or delete, against four known rows in
 * s_auditoria. The selection is checked by counting the rows of the SQL the dialog builds, and
 * deletion by what is left in the table and by the audit row it adds. Handlers and expected
 * questions are registered before Mostrar, which opens the dialog they act on.
 */
#include "admin/audit/AuditSelection.h"
#include "admin/audit/ULOPDRegistro.h"
#include "controls/labelled/EditLabelO.h"
#include "support/Clinic.h"

// Starts each test from exactly four rows, so the expected counts can be worked out by hand: two
// of user -1 and two of user 0, one of which has nivell 17.
class AuditLog : public Clinic {
protected:
    AuditLog()
    {
        // Rows written while the fixture was set up would change the counts and the oldest date.
        db.execute("delete from s_auditoria");
        // Failed logins of nobody, the supervisor's own work, and a patient's record opened two days ago.
        for (const auto& [when, user, record] : {std::tuple{"2026-03-01 09:00", -1, 0},
                                                 {"2026-03-02 10:00", -1, 0},
                                                 {"2026-03-02 11:00", 0, 0},
                                                 {"2026-03-03 12:00", 0, 17}})
            db.execute(
                "insert into s_auditoria (data, usrregistre, seccio, operacio, nivell) "
                "values (:data, :usuari, 'Pacientes', 'ENTRA', :nivell)",
                {{"data", QDateTime::fromString(when, "yyyy-MM-dd HH:mm")}, {"usuari", user}, {"nivell", record}});
    }

    // Clicks the combo's items one by one until its text is the wanted user. The limit of 10 turns
    // a missing user into a failure instead of an endless loop.
    static void chooseUser(QWidget& dialog, const QString& user)
    {
        auto& users = find<TEditLabelO>(dialog, "eUsuari");
        for (int i = 0; textOf(dialog, "eUsuari") != user; ++i) {
            ASSERT_LT(i, 10) << "no user " << user.toStdString();
            users.ComboItemClick(i);
        }
    }

    /// How many rows the dialog selects with that user and choice of records.
    int selected(TFLOPDRegistro& dialog, const QString& user, bool onlyPatients)
    {
        chooseUser(dialog, user);
        click(dialog, onlyPatients ? "rbPacients" : "rbTots");
        // The dialog's SQL is counted as a derived table, hence the parentheses.
        return count("(" + dialog.selection().masterSql() + ")");
    }
};

TEST_F(AuditLog, TheSelectionStartsAtTheOldestRowAndNarrowsByUserAndRecord)
{
    TFLOPDRegistro dialog;
    EXPECT_EQ(textOf(dialog, "eDataIni"), "01/03/2026");
    EXPECT_EQ(textOf(dialog, "eUsuari"), "No registrados");
    EXPECT_EQ(selected(dialog, "No registrados", false), 2);
    EXPECT_EQ(selected(dialog, "Todos", false), 4);
    // Only the row with nivell 17 is about a record.
    EXPECT_EQ(selected(dialog, "Todos", true), 1) << "rows about no record are left out";
    EXPECT_EQ(selected(dialog, "SUPERVISOR", false), 2);

    // The two rows of 2 March are at 10:00 and 11:00, so an end taken as midnight would give 1
    // instead of 3.
    type(dialog, "eDataFi", "02/03/2026");
    EXPECT_EQ(selected(dialog, "Todos", false), 3) << "the whole last day is included";
    type(dialog, "eDataIni", "03/03/2026");
    EXPECT_EQ(selected(dialog, "Todos", false), 0) << "a period that ends before it starts selects nothing";
}

TEST_F(AuditLog, DeletingAsksAndIsAuditedOnlyWhenDone)
{
    onDialog("FLOPDRegistro", [&](QDialog& dialog) {
        expectQuestion("Quieres eliminar los datos seleccionados ?", Answer::No);
        click(dialog, "SBOk");
    });
    // Answering No makes Mostrar return false and leaves all four rows.
    EXPECT_FALSE(TFLOPDRegistro().Mostrar(false));
    EXPECT_EQ(count("s_auditoria"), 4);

    onDialog("FLOPDRegistro", [&](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "lbTitol"), " Eliminar datos de la auditoria");
        expectQuestion("Quieres eliminar los datos seleccionados ?", Answer::Yes);
        click(dialog, "SBOk");
    });
    EXPECT_TRUE(TFLOPDRegistro().Mostrar(false));
    // The user was left at the initial choice, the unregistered one, so just the two rows of -1 go
    // and the record's row stays.
    EXPECT_EQ(count("s_auditoria where usrregistre = -1"), 0);
    EXPECT_EQ(count("s_auditoria where usrregistre = 0 and nivell = 17"), 1);
    EXPECT_EQ(audited("RGPD AUDITORIA", "ELIMINAR"), 1);

    onDialog("FLOPDRegistro", [&](QDialog& dialog) { click(dialog, "SBCancel"); });
    EXPECT_FALSE(TFLOPDRegistro().Mostrar(true));
    EXPECT_EQ(audited("RGPD AUDITORIA", "EXPORTAR"), 0);
}

// The previous test shows that a deletion adds an audit row; here the count ends at 0, so that row
// falls within the deleted selection.
TEST_F(AuditLog, DeletingEverythingUpToTodayTakesItsOwnAuditRowToo)
{
    onDialog("FLOPDRegistro", [&](QDialog& dialog) {
        chooseUser(dialog, "Todos");
        expectQuestion("eliminar", Answer::Yes);
        click(dialog, "SBOk");
    });
    EXPECT_TRUE(TFLOPDRegistro().Mostrar(false));
    EXPECT_EQ(count("s_auditoria"), 0);
}

using AuditLogScreenshots = AuditLog;

TEST_F(AuditLogScreenshots, Export)
{
    onDialog("FLOPDRegistro", [&](QDialog& dialog) { screenshot(dialog, "admin-audit-export"); });
    // The handler only takes the picture and accepts nothing, so Mostrar returns false.
    EXPECT_FALSE(TFLOPDRegistro().Mostrar(true));
}
