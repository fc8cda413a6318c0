/*
 * Follows laboratory jobs from a pending treatment line through sending, reception, cancellation
 * and removal. Some tests work through the windows and dialogs, others call the warehouse
 * operations directly to show that these enforce the rules themselves. A line moves between the
 * pending list and the receptions list according to the jobs stored for it. The fixture's line
 * keys 11, 12 and 13 recur throughout.
 */
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "warehouse/Refusal.h"
#include "warehouse/laboratory/LabJobs.h"
#include "warehouse/laboratory/UArchivo_Lab.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/laboratory/URecepcion.h"

using testing::ElementsAre;
using warehouse::Refusal;

namespace {

/// Two laboratory lines and an ordinary one of a visit, and two laboratories.
class Laboratory : public Clinic {
protected:
    Laboratory()
    {
        run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'SOL', 'ELENA', 'SOLER');
            insert into s_pacients (pacregistre, pachistorian, pac_historia_visible, pacnom, paccognom1)
            values (1, 101, 101, 'ANA', 'GARCÍA');
            insert into visites (visregistre, pacregistre, prfregistre, visdata) values (1, 1, 1, '2026-03-10');
            insert into tractaments (traregistre, tracodi, tranom, modregistre, ctrl_laboratori)
            values (101, 'COR', 'CORONA', 1, '1');
            insert into tractaments (traregistre, tracodi, tranom, modregistre) values (102, 'REV', 'REVISIÓN', 1);
            insert into visites_tractaments (trvregistre, visregistre, pacregistre, prfregistre, traregistre, texte,
                                             cost_material)
            values (11, 1, 1, 1, 101, 'CORONA 16', 80);
            insert into visites_tractaments (trvregistre, visregistre, pacregistre, prfregistre, traregistre, texte)
            values (12, 1, 1, 1, 101, 'CORONA 26');
            insert into visites_tractaments (trvregistre, visregistre, pacregistre, prfregistre, traregistre, texte)
            values (13, 1, 1, 1, 102, 'REVISIÓN');
            insert into laboratorios (labnom) values ('DENTAL SUR');
            insert into laboratorios (labnom) values ('PRÓTESIS NORTE');)");
    }

    QStringList pending(TFLaboratorio& control)
    {
        // Reloads first, because tests also change the database behind the window's back. A reload
        // may move the current row, so callers locate their line again afterwards.
        control.reload();
        QStringList lines;
        for (const data::Record& row : control.TPendents)
            lines << row["TRVREGISTRE"].toString();
        return lines;
    }

    /// Double-clicks the grid's current row.
    void openRow(TFLaboratorio& control, const QString& name, const QString& field)
    {
        // Acts on whichever row is current, so callers with several rows locate theirs first. The
        // cell's rectangle is in viewport coordinates, which is why the click goes to the
        // viewport.
        auto& grid = find<TDadesGrid>(control, name);
        doubleClickAt(*grid.viewport(), grid.cellRect(grid.dataSet()->row(), field).center());
    }

    int send(int line, int laboratory = 1)
    {
        // Calls the operation without the dialog and returns the new job's key. A refusal comes
        // out as an exception.
        return warehouse::sendJob(db, {.line = line, .laboratory = laboratory, .reference = "R-1", .sent = today});
    }

    const QDate today{2026, 3, 12};
};

TEST_F(Laboratory, ASendIsWrittenOnlyOnAcceptAndCarriesTheLinesCost)
{
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    EXPECT_THAT(pending(control), ElementsAre("11", "12"));
    EXPECT_TRUE(control.TPendents.locate("TRVREGISTRE", 11));

    onDialog("FEnvio", [this](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "ePaciente"), "101 - GARCÍA, ANA");
        EXPECT_EQ(count("envios_laboratorio"), 0);
        expectMessage("Seleccione un laboratorio");
        // Accepting without a laboratory warns and keeps the dialog open, so the same handler can
        // go on to cancel it.
        click(dialog, "sbAceptar");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "sbCancelar");
    });
    openRow(control, "DGPendents", "TEXTE");
    EXPECT_EQ(count("envios_laboratorio"), 0);
    EXPECT_THAT(pending(control), ElementsAre("11", "12"));

    control.TPendents.locate("TRVREGISTRE", 11);
    onDialog("FEnvio", [](QDialog& dialog) {
        enter(dialog, "fLaboratorio", "2");
        enter(dialog, "eReferencia", "J-77");
        enter(dialog, "ePrevista", "20/03/2026");
        click(dialog, "sbAceptar");
    });
    openRow(control, "DGPendents", "TEXTE");
    // The amount 80 was not typed: it comes from the line's material cost, as the patient and the
    // professional come from the line.
    EXPECT_THAT(texts("select trvregistre, pacregistre, prfregistre, labregistre, referencia, recibido, importe, "
                      "cast(fecha_prevista as date) from envios_laboratorio"),
                ElementsAre("11|1|1|2|J-77|0|80|20/03/2026"));
    // The link is kept on both sides: the job names its line and the line names its job.
    EXPECT_EQ(value("select envregistre from visites_tractaments where trvregistre = 11"),
              value("select envregistre from envios_laboratorio"));
    EXPECT_THAT(pending(control), ElementsAre("12"));
    EXPECT_EQ(control.TRecepcions["REFERENCIA"].toString(), "J-77");
}

TEST_F(Laboratory, AReceptionNeedsADateWhenTickedAndTheListFollowsTheChosenStates)
{
    // Sent before the window is opened, so the first listing already includes it.
    const int job = send(11);
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    ASSERT_EQ(control.TRecepcions.recordCount(), 1);

    onDialog("FRecepcion", [this](QDialog& dialog) {
        EXPECT_EQ(textOf(dialog, "eTratamiento"), "COR - CORONA");
        find<QCheckBox>(dialog, "cRecibido").setChecked(true);
        expectMessage("fecha válida");
        // The tick without a date is refused and the dialog stays open; the second accept, with a
        // date, goes through.
        click(dialog, "sbAceptar");
        EXPECT_TRUE(dialog.isVisible());
        enter(dialog, "eRecepcion", "18/03/2026");
        enter(dialog, "eImporte", "95,50");
        click(dialog, "sbAceptar");
    });
    openRow(control, "DGRecepcions", "TEXTE");
    // The amount typed at reception replaces the 80 carried over when the job was sent.
    EXPECT_THAT(texts("select recibido, importe, cast(fecha_recepcion as date) from envios_laboratorio"),
                ElementsAre("1|95,5|18/03/2026"));
    EXPECT_EQ(control.TRecepcions.recordCount(), 0);  // no longer pending

    click(control, "rbRecibidas");
    EXPECT_EQ(control.TRecepcions["ENVREGISTRE"].toInt(), job);
    expectMessage("ya ha sido recibido");
    // A received job cannot be removed: the click gives a message instead of the usual question,
    // and the row stays.
    click(control, "sbEliminar");
    EXPECT_EQ(count("envios_laboratorio"), 1);

    // A date without the tick is kept, and the job stays awaited.
    const int other = send(12);
    // The list was showing received jobs, so it is switched back to find the one just sent.
    click(control, "rbPendientes");
    ASSERT_TRUE(control.TRecepcions.locate("ENVREGISTRE", other));
    onDialog("FRecepcion", [](QDialog& dialog) {
        enter(dialog, "eRecepcion", "19/03/2026");
        click(dialog, "sbAceptar");
    });
    openRow(control, "DGRecepcions", "TEXTE");
    EXPECT_THAT(texts("select recibido, cast(fecha_recepcion as date) from envios_laboratorio where envregistre = :job",
                      {{"job", other}}),
                ElementsAre("0|19/03/2026"));
    // Newest reception first, the jobs not yet back before them.
    const int third = send(13);
    click(control, "rbTodas");
    QList<int> jobs;
    for (const data::Record& row : control.TRecepcions)
        jobs << row["ENVREGISTRE"].toInt();
    EXPECT_THAT(jobs, ElementsAre(third, other, job));
}

TEST_F(Laboratory, RemovingASentJobOrCancellingAMaterialMovesTheLineBetweenTheLists)
{
    send(11);
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    // Answering No must leave the job in place, so the same click can be repeated with Yes.
    expectQuestion("eliminar el envio", Answer::No);
    click(control, "sbEliminar");
    EXPECT_EQ(count("envios_laboratorio"), 1);
    expectQuestion("eliminar el envio", Answer::Yes);
    click(control, "sbEliminar");
    EXPECT_EQ(count("envios_laboratorio"), 0);
    EXPECT_EQ(value("select pendiente_envio from visites_tractaments where trvregistre = 11").toString(), "0");
    EXPECT_THAT(pending(control), ElementsAre("11", "12"));

    expectQuestion("eliminar el envio", Answer::Yes);
    control.TPendents.locate("TRVREGISTRE", 12);
    auto& grid = find<TDadesGrid>(control, "DGPendents");
    // A click on this column of a pending row cancels the material after the question. It stores a
    // job with laboratory -1 and state 2, which takes the line off the pending list without
    // anything being sent.
    grid.OnCellClick("TRVREGISTRE");
    EXPECT_THAT(texts("select trvregistre, labregistre, observaciones, recibido from envios_laboratorio"),
                ElementsAre("12|-1|CANCELADO|2"));
    EXPECT_THAT(pending(control), ElementsAre("11"));
    click(control, "rbCanceladas");
    EXPECT_EQ(control.TRecepcions.recordCount(), 1);
    // No dialog handler is registered for this double click, because none is meant to open.
    openRow(control, "DGRecepcions", "TEXTE");  // a cancelled job does not open
}

TEST_F(Laboratory, TheSettlementsReceptionOfALineWithoutAJobWritesOnlyOnAccept)
{
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    for (const bool accepting : {false, true}) {
        onDialog("FRecepcion", [accepting](QDialog& dialog) {
            EXPECT_EQ(textOf(dialog, "eImporte"), "80,00");
            find<QCheckBox>(dialog, "cRecibido").setChecked(true);
            enter(dialog, "eRecepcion", "18/03/2026");
            click(dialog, accepting ? "sbAceptar" : "sbCancelar");
        });
        TFRecepcion reception;
        // With no job to show, `Mostrar` gets 0 and the dialog works from this line, so it has to
        // be set before the call.
        reception.VisitaTractament = 11;
        EXPECT_EQ(reception.Mostrar(0), accepting);
        EXPECT_EQ(count("envios_laboratorio"), accepting ? 1 : 0);
    }
    // The job is created already received, with laboratory 0 and the line's cost as its amount.
    EXPECT_THAT(texts("select trvregistre, labregistre, recibido, importe from envios_laboratorio"),
                ElementsAre("11|0|1|80"));
    click(control, "rbTodas");
    EXPECT_EQ(control.TRecepcions.recordCount(), 0);
    EXPECT_THAT(pending(control), ElementsAre("12"));
}

TEST_F(Laboratory, ASettledLineIsNeitherOpenedNorChanged)
{
    const int job = send(11);
    // Settles the sent line and the unsent one together, so both lists are affected: 12 stops
    // being pending and the job of 11 is locked.
    run("update visites_tractaments set liqregistre = 5 where trvregistre in (11, 12);");
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    EXPECT_TRUE(pending(control).isEmpty());
    EXPECT_EQ(control.TRecepcions["LIQUIDAT"].toInt(), 3);
    expectMessage("La liquidación ya ha sido efectuada");
    openRow(control, "DGRecepcions", "TEXTE");
    try {
        // Calls the operation directly, since the window's message alone would not stop another
        // caller. Returning without an exception counts as a failure.
        warehouse::receiveJob(db, {.job = job, .received = true, .amount = Decimal(1), .date = today});
        ADD_FAILURE() << "a settled line's job was received";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.reason(), Refusal::LineSettled);
    }
    EXPECT_EQ(value("select recibido from envios_laboratorio").toString(), "0");
}

TEST_F(Laboratory, EachOperationChecksAgainWhatTheScreenShowed)
{
    // Returns the reason for a refusal, or -1 if the operation went through, which equals none of
    // the expected reasons. Exceptions of other types pass on and fail the test.
    const auto refused = [](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const Refusal& refusal) {
            return refusal.reason();
        }
        return Refusal::Reason(-1);
    };
    const int job = send(11);
    // Another workstation sent, received or removed meanwhile.
    EXPECT_EQ(refused([&] { send(11, 2); }), Refusal::Changed);
    EXPECT_EQ(refused([&] { warehouse::receiveJob(db, {.line = 11, .amount = Decimal(5)}); }), Refusal::Changed);
    EXPECT_EQ(refused([&] { send(12, 0); }), Refusal::NoLaboratory);
    // The refused reception changes nothing, so the same job can be received properly in the next
    // step and then serve to test removal.
    EXPECT_EQ(refused([&] { warehouse::receiveJob(db, {.job = job, .received = true}); }), Refusal::NoReceptionDate);
    warehouse::receiveJob(db, {.job = job, .received = true, .amount = Decimal(90), .date = today});
    EXPECT_EQ(refused([&] { warehouse::removeJob(db, job); }), Refusal::JobReceived);
    const int cancelled = warehouse::cancelPending(db, 12, today);
    EXPECT_EQ(refused([&] { warehouse::receiveJob(db, {.job = cancelled, .received = true, .date = today}); }),
              Refusal::JobCancelled);
    // Deleting the row directly stands for another workstation removing it, so `removeJob` meets a
    // key that no longer exists.
    run("delete from envios_laboratorio where envregistre = " + QString::number(cancelled) + ";");
    EXPECT_EQ(refused([&] { warehouse::removeJob(db, cancelled); }), Refusal::Changed);
    EXPECT_EQ(count("envios_laboratorio"), 1);
    // A job goes with its treatment line.
    run("delete from visites_tractaments where trvregistre = 11;");
    EXPECT_EQ(count("envios_laboratorio"), 0);
}

TEST_F(Laboratory, SendingReceivingAndRemovingAreAllOrNothing)
{
    expectAllOrNothing(db, [&] { send(11); });
    const int job = value("select envregistre from envios_laboratorio").toInt();
    expectAllOrNothing(
        db, [&] { warehouse::receiveJob(db, {.job = job, .received = true, .amount = Decimal(70), .date = today}); });
    expectAllOrNothing(db, [&] { warehouse::receiveJob(db, {.line = 12, .amount = Decimal(70)}); });
    expectAllOrNothing(db, [&] { warehouse::cancelPending(db, 13, today); });
    // A received job cannot be removed, so the state is set back first.
    run("update envios_laboratorio set recibido = '0';");
    expectAllOrNothing(db, [&] { warehouse::removeJob(db, job); });
    EXPECT_EQ(count("envios_laboratorio where trvregistre = 11"), 0);
}

TEST_F(Laboratory, TheFileGivesKeysRefusesANamelessLaboratoryAndKeepsOneInUse)
{
    send(11, 2);
    TFArchivo_Lab& file = *ObrirFormulari<TFArchivo_Lab>();
    EXPECT_EQ(file.TLaboratoris.recordCount(), 2);  // row 0 is never listed
    file.TLaboratoris.locate("LABREGISTRE", 2);
    // The list of jobs follows the current laboratory: one for laboratory 2, and none for the new
    // one added below.
    EXPECT_EQ(file.TEnvios.recordCount(), 1);

    click(file, "neInsertar");
    expectMessage("Introduzca el nombre");
    click(file, "neGravar");
    EXPECT_TRUE(file.TLaboratoris.isEditing());
    enter(file, "eNom", "CERÁMICAS ESTE");
    click(file, "neGravar");
    // The key is given on saving and must lie beyond those already in use.
    EXPECT_GT(value("select labregistre from laboratorios where labnom = 'CERÁMICAS ESTE'").toInt(), 2);
    EXPECT_EQ(file.TEnvios.recordCount(), 0);

    // The database itself refuses both deletions: laboratory 2 has a job, and row 0 is protected
    // although no job refers to it.
    EXPECT_THROW(db.execute("delete from laboratorios where labregistre = 2"), std::exception);
    EXPECT_THROW(db.execute("delete from laboratorios where labregistre = 0"), std::exception);
    // Closing the window is what writes the exit to the audit trail, so it comes before the count.
    file.close();
    EXPECT_EQ(audited("Laboratorios", "SALE"), 1);
}

}  // namespace
