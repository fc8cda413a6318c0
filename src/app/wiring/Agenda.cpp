#include "agenda/window/UCitacions.h"
#include "app/wiring/Wiring.h"

void app::wireAgenda(Commands& commands)
{
    commands.provide("ActionCitacions", [] {
        if (requireProfessional())
            ObrirFormulari<TFCitacions>();
    });
}
