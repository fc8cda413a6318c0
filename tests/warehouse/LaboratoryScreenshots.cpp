/*
 * Takes pictures of the laboratory windows and dialogs over the sample clinic's data. The control
 * window comes first because its lists supply the keys with which the sending and reception
 * dialogs are opened.
 */
#include "core/windows/ModuleWindows.h"
#include "support/Clinic.h"
#include "warehouse/laboratory/UArchivo_Lab.h"
#include "warehouse/laboratory/UEnvio.h"
#include "warehouse/laboratory/ULaboratorio.h"
#include "warehouse/laboratory/URecepcion.h"

namespace {

class LaboratoryScreenshots : public SampleClinic {};

}  // namespace

TEST_F(LaboratoryScreenshots, TheControlListTheDialogsAndTheFile)
{
    TFLaboratorio& control = *ObrirFormulari<TFLaboratorio>();
    // Stops the test if a list is empty, since the current rows of both are read below.
    ASSERT_FALSE(control.TPendents.isEmpty());
    ASSERT_FALSE(control.TRecepcions.isEmpty());
    screenshot(control, "laboratory-control");

    onDialog("FEnvio", [](QDialog& dialog) {
        enter(dialog, "fLaboratorio", "1");
        enter(dialog, "eReferencia", "L-2231");
        screenshot(dialog, "laboratory-send");
    });
    int job = 0;
    // `job` is passed to receive a result, which the picture does not need.
    TFEnvio(&control).Mostrar(control.TPendents["TRVREGISTRE"].toInt(), job);

    onDialog("FRecepcion", [](QDialog& dialog) { screenshot(dialog, "laboratory-reception"); });
    TFRecepcion(&control).Mostrar(control.TRecepcions["ENVREGISTRE"].toInt());

    TFArchivo_Lab& file = *ObrirFormulari<TFArchivo_Lab>();
    ASSERT_FALSE(file.TEnvios.isEmpty());
    screenshot(file, "laboratory-file");
}
