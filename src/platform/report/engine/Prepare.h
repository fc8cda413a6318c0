#pragma once

#include "platform/report/engine/Data.h"
#include "platform/report/render/Document.h"

namespace report {

/// Told now and then how many sheets there are so far. Returns false to cancel.
using Progress = std::function<bool(int sheets)>;

/// Runs the data through the template. Throws Error when either is at fault, and Abort when cancelled.
Document prepare(const Template& layout, const Data& data = {}, const Progress& progress = {});

/// What an input starts with, as a value of its kind.
QVariant initialValue(const Input& input);

}  // namespace report
