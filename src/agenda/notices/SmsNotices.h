#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

/// Telling the professionals by SMS what happened to an appointment.
namespace agenda {

enum class SmsKind { Deleted = 0, Booked = 1, Changed = 2, Moved = 3 };

struct Recipient {
    int professional = 0;
    QString name;
    QString phone;  ///< empty when the mobile number is not usable
};

struct SmsNotice {
    int cita = 0;
    QString text;
    std::vector<Recipient> recipients;
};

/// The number without punctuation if it is a mobile's, else nothing. A collaborator's must have exactly nine digits.
QString usableMobile(const QString& number, bool isCollaborator);

/// The message, and those who take notices among the appointment's professional and the patient's collaborators.
/// A deleted appointment is read from the archive, as is the former date of a moved one (`citaAnterior`).
SmsNotice prepareSmsNotice(db::Connection& db, int cita, int citaAnterior, SmsKind kind);

/// Queues one message for each recipient and marks the appointment as notified: all of it or nothing.
void queueSmsNotice(db::Connection& db, const SmsNotice& notice, const QString& user);

}  // namespace agenda
