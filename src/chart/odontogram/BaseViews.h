#pragma once

#include "chart/odontogram/Odontogram.h"

/// What a budget's odontogram shows under its lines: the patient's mouth at the budget's date, or an empty adult or
/// child mouth. The budget keeps its choice in ODONTOGRAMA.
namespace chart {

enum class BaseView {
    Current = 0,        ///< the patient's situation at the budget's date
    CurrentStates = 1,  ///< the same, only whether each tooth is there and which one it is
    EmptyAdult = 2,
    EmptyChild = 3,
};

/// The stored value as a view; anything unknown, null included, is the current situation.
BaseView baseViewOf(int stored);

/// The empty mouths: every permanent tooth definitive; or the milk teeth, with no molars behind them.
std::vector<LaidPicture> emptyMouth(bool child);

/// Only the pictures of the teeth's states.
std::vector<LaidPicture> statesOnly(const std::vector<LaidPicture>& pictures);

/// The pictures of a view, for a patient on a date.
std::vector<LaidPicture> baseViewPictures(db::Connection& db, int patient, QDate date, BaseView view);

}  // namespace chart
