#include "app/wiring/Wiring.h"

void app::wirePatients(Commands&) {}
