/*
 * Builds the updater's two windows with sample contents, shows them and takes a named screenshot
 * of both. Widgets are reached by object name, so renaming one such as GGlobal or Memo1 breaks
 * this test.
 */
#include "support/Ui.h"
#include "updater/UActualizador.h"
#include "updater/UMensaje.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

TEST(UpdaterScreenshots, TheProgressWindowAndTheReleaseNotes)
{
    TFActualizador window({});
    find<QLabel>(window, "LTexto").setText("Ejecutando Script 02-cambios.sql");
    find<QProgressBar>(window, "GGlobal").setValue(60);
    find<QProgressBar>(window, "GParcial").setValue(35);
    showWindow(window);
    screenshot(window, "FActualizador");

    TFMensaje notes({"Versión 1.0.0.1", "", "- La agenda muestra las citas en línea con otro color.",
                     "- Los presupuestos se pueden enviar por correo en PDF.",
                     "- Corrige el cálculo de los plazos de un presupuesto con decimales."});
    showWindow(notes);
    EXPECT_EQ(textOf(notes, "BAhora"), "Actualizar AHORA");
    EXPECT_THAT(find<QPlainTextEdit>(notes, "Memo1").toPlainText().toStdString(), testing::HasSubstr("citas en línea"));
    screenshot(notes, "FMensaje");

    // With no notes the memo must hold the fallback sentence. This window is not shown, so the
    // text has to be set by the constructor.
    TFMensaje empty({});
    EXPECT_EQ(find<QPlainTextEdit>(empty, "Memo1").toPlainText(), "No hay información acerca de esta actualización");
}
