#include "app/wiring/Wiring.h"

void app::wireChart(Commands&) {}
