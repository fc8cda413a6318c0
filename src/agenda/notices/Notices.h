#pragma once

#include "agenda/book/Options.h"

class QWidget;

/// The notice that follows a change in the book: listing 1165 printed, or a mail to the professionals.
namespace agenda {

enum class Notice { Deleted = 1, Copied = 2, Moved = 3, Booked = 4 };

/// Sends the notice about the appointment `cita` as the options ask. A copy's notice is shown for the copy, `shown`.
/// A deleted appointment is read from the archive.
void sendNotice(QWidget* owner, const Options& options, Notice notice, int cita, int shown = 0);

/// The same whatever the options say about a notice, but by mail when they say so.
void sendNoticeAnyway(QWidget* owner, const Options& options, Notice notice, int cita, int shown = 0);

}  // namespace agenda
