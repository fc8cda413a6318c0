#pragma once

#include "platform/db/Retrying.h"

namespace warehouse {

using db::retryingConflicts;

}  // namespace warehouse
