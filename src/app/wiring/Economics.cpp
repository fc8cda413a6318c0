#include "app/wiring/Wiring.h"

void app::wireEconomics(Commands&) {}
