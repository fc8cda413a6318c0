#pragma once

#include "agenda/book/Booking.h"

#include <QStringList>

/// A small clinic to book in. Professionals 1 (15-minute slots) and 2 (30) are dentists and 3 a physiotherapist; all
/// work on weekdays from 09:00 to 14:00 and from 16:00 to 20:00. There are boxes 1 and 2, patients 1 and 2, tariff 1
/// and the dental treatments 101 "REV" (15 minutes) and 102 "END" (45).
namespace book {

inline const QDate monday(2030, 1, 7);

void furnish(db::Connection& db);

/// Patient 1 with professional 1 on `monday`.
agenda::Booking at(const QString& hour, int minutes = 15);

/// The hours of the appointment's rows, as "09:00 09:15".
QString hoursOf(db::Connection& db, int cita);

}  // namespace book
