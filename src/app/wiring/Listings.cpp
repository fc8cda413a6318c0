#include "app/wiring/Wiring.h"

void app::wireListings(Commands&) {}
