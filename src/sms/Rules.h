#pragma once

#include <QDateTime>
#include <QString>

/// The sender's rules: functions on values, which the run and its tests share.
namespace sms {

/// The mobile as the queue keeps it: without dots, blanks and dashes.
QString cleanPhone(const QString& stored);

/// Whether the gateway can take the phone: nine digits exactly. Other phones are queued but never posted.
bool isSendable(const QString& phone);

/// The name in the form that a setting chooses: 0 the first name, 1 name and surnames, 2 "surnames, name", 3 the
/// surnames; any other value is the first name.
QString personName(int form, const QString& name, const QString& surnames);

/// What the placeholders of a reminder's text stand for.
struct ReminderFields {
    QString clinic;
    QString patient;
    QString hour;
    QDate date;
    QString doctor;
};

/// The template with "<clinica>", "<paciente>", "<hora>", "<fecha>" and "<doctor>" replaced wherever they stand, in
/// one scan: a value that happens to hold a placeholder is left as it is. The result is not cut.
QString composeMessage(const QString& text, const ReminderFields& fields);

/// The queue's texts hold 160 characters.
inline constexpr int messageLength = 160;

/// The whole minutes from one moment to another, truncated.
qint64 wholeMinutes(const QDateTime& from, const QDateTime& to);

/// A run line: the time, then the text, which begins with a blank.
QString runLine(QTime time, const QString& text);

/// A number as the lines show it: "15", or "7,5".
QString decimalText(double value);

}  // namespace sms
