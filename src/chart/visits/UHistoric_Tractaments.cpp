/*
 * Opens a window with a patient's budgeted treatment lines, the highest record number first, and
 * the current one in full below the grid. The grid and the detail fields share the dataset
 * TTractaments, so moving through the grid is enough to change the details. The constructor builds
 * the widgets and runs the query, show places the window and displays it, and formClose closes the
 * data and writes the audit entry.
 */
#include "chart/visits/UHistoric_Tractaments.h"

#include "controls/grid/DadesGrid.h"
#include "controls/labelled/DBChoice.h"
#include "core/session/Auditoria.h"
#include "core/session/UDMArxius.h"
#include "core/windows/ModuleWindows.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

namespace {

// Inner joins: a line without a budget or a professional is not listed.
const char* const treatmentsSql =
    "select l.trvregistre, l.data, l.tancat, l.unitats, l.texte, l.peca1, l.peca2, l.observacions, l.num_visites, "
    "l.trvimport_unitari, l.tracodi, f.prfnomcomplert, p.predata, p.prenumero_txt from visites_tractaments l "
    "join s_professionals f on f.prfregistre = l.prfregistre "
    "join pressupostos p on p.preregistre = l.preregistre "
    "where l.pacregistre = :patient and l.preregistre <> 0 and l.prfregistre <> 0 order by l.trvregistre desc";

}  // namespace

TFHistoric_Tractaments::TFHistoric_Tractaments(int patient)
    : Form("FHistoric_Tractaments", tr("Tratamientos del paciente")),
      TTractaments(DMArxius.FIBDades(), {.select = treatmentsSql, .key = "trvregistre"})
{
    // The field names here and in the details must be columns of treatmentsSql. The treatment code
    // and the budget's number and date appear just in the details below.
    auto* grid = new TDadesGrid("DadesGrid1", &TTractaments,
                                {
                                    {"DATA", tr("Fecha"), 10},
                                    GridColumn("TANCAT", tr("Est."), 4).check(),
                                    {"UNITATS", tr("Un."), 3},
                                    GridColumn("TEXTE", tr("Tratamiento"), 28).stretch(),
                                    {"PECA1", tr("Pz.1"), 4},
                                    {"PECA2", tr("Pz.2"), 4},
                                    {"OBSERVACIONS", tr("Observaciones"), 16},
                                    {"PRFNOMCOMPLERT", tr("Profesional"), 16},
                                });
    // The current row in full, each value under its caption.
    Column{
        grow(grid),
        Grid{{tr("Fecha"), new TDBText("lData", TTractaments, "DATA"), tr("Unidades"),
              new TDBText("lUnitats", TTractaments, "UNITATS"), tr("Piezas"),
              Row{new TDBText("lPeca1", TTractaments, "PECA1"), new TDBText("lPeca2", TTractaments, "PECA2"),
                  stretch()}},
             {tr("Tratamiento"), span(Row{new TDBText("lCodi", TTractaments, "TRACODI"),
                                          grow(new TDBText("lTexte", TTractaments, "TEXTE"))},
                                      5)},
             {tr("Observaciones"), span(new TDBText("lObservacions", TTractaments, "OBSERVACIONS"), 5)},
             {tr("Profesional"), new TDBText("lProfessional", TTractaments, "PRFNOMCOMPLERT"), tr("Presupuesto"),
              new TDBText("lPressupost", TTractaments, "PRENUMERO_TXT"), tr("Fecha ppto."),
              new TDBText("lDataPpto", TTractaments, "PREDATA")}},
    }
        .attachTo(this);
    // show keeps no pointer to the window, so the window has to delete itself when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 520);
    // The query runs last, when the grid and the fields are already attached to the dataset. The
    // patient is fixed here, so another patient needs another window.
    TTractaments.open({{"patient", patient}});
}

void TFHistoric_Tractaments::show(int patient, QWidget* parent)
{
    auto* window = new TFHistoric_Tractaments(patient);
    // Qt::Window keeps it a separate window although it has a parent, which deletes it if the
    // parent goes first. Since setParent hides a widget, this must come before the window is
    // shown.
    window->setParent(parent, Qt::Window);
    MostraFormulari(*window);
}

void TFHistoric_Tractaments::formClose()
{
    // The data is closed here, without waiting for the window to be deleted.
    TTractaments.close();
    // The entry carries the window's title, which passes through tr() and so follows the language
    // of the interface.
    core::audit(windowTitle(), "SALE");
}
