#include "app/wiring/Wiring.h"

void app::wireAdmin(Commands&) {}
