#include "admin/browser/UNavegador.h"
#include "admin/catalogues/UTaules.h"
#include "admin/dashboard/UCuadroMando.h"
#include "admin/settings/UParametres.h"
#include "admin/tariffs/UTarifes.h"
#include "admin/treatments/UGrups_Tractaments.h"
#include "admin/treatments/UTractaments.h"
#include "app/wiring/Wiring.h"
#include "core/windows/ModuleWindows.h"

namespace {

/// One browser at a time: a second page waits until the first window is closed.
void openBrowser(const QString& page)
{
    if (auto* open = FormulariObert<TFNavegador>()) {
        core::raiseWindow(*open);
        return;
    }
    auto* browser = new TFNavegador;
    core::startModuleWindow(browser);
    browser->Mostrar(page);
}

}  // namespace

void app::wireAdmin(Commands& commands)
{
    commands.opens<TFTaules>("ActionTaules");
    commands.opens<TFGrups_Tractaments>("ActionGrupsTractaments");
    commands.opens<TFTractaments>("ActionTractaments");
    commands.opens<TFTarifes>("ActionTarifes");
    commands.opens<TFParametres>("AParametres");
    commands.opens<TFCuadroMando>("ACuadroMando");
    commands.provide("AGestEnviosSMS", [] { openBrowser("AVISOS_SMS"); });
    commands.provide("AMarketing", [] { openBrowser("MARKETING"); });
}
