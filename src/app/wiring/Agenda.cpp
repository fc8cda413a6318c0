#include "app/wiring/Wiring.h"

void app::wireAgenda(Commands&) {}
