#pragma once

#include "platform/report/render/Document.h"

namespace report {

/// A page without bands or expressions that prints as the sheet does. It is how prepared reports are edited and saved.
Page frozen(const Sheet& sheet);
Template frozen(const Document& document);

}  // namespace report
