#pragma once

namespace agenda {

/// CITESTAT.
enum class State { Pending = 0, Arrived = 1, Visited = 2, Absent = 3, InCourse = 4 };

/// Where the "in the waiting room" button takes a state; a visit that has begun stays as it is.
constexpr State afterArrivalToggle(State state)
{
    if (state == State::Arrived)
        return State::Pending;
    return state == State::Pending || state == State::Absent ? State::Arrived : state;
}

/// The same for the "did not come" button.
constexpr State afterAbsenceToggle(State state)
{
    if (state == State::Absent)
        return State::Pending;
    return state == State::Pending || state == State::Arrived ? State::Absent : state;
}

/// Whether it may be moved or copied; `inCourseToo` is the clinic's setting for visits in the box.
constexpr bool isMovable(State state, bool inCourseToo)
{
    return state == State::Pending || state == State::Arrived || (inCourseToo && state == State::InCourse);
}

/// The values of CONFIRMADO.
enum Confirmation { Unconfirmed = 0, ConfirmedAtDesk = 1, Confirmed = 14, SmsQueued = 15, SmsImpossible = 16 };

/// What a click on the agenda's confirmation cell leaves.
constexpr int afterConfirmationClick(int confirmation)
{
    if (confirmation == Unconfirmed || confirmation == ConfirmedAtDesk)
        return Confirmed;
    return confirmation == Confirmed || confirmation == SmsImpossible ? Unconfirmed : confirmation;
}

}  // namespace agenda
