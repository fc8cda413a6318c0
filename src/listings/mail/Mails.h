#pragma once

#include "platform/db/Connection.h"

#include <QMap>

namespace listings {

/// A user's outgoing mail account, as typed.
struct MailAccount {
    QString host;
    QString port;
    QString address;
    QString user;
    QString password;
    bool authenticates = false;
};

/// Empty when the user has none. Accounts stored before they were enciphered are still read.
MailAccount mailAccountOf(db::Connection& db, int user);
void storeMailAccount(db::Connection& db, int user, const MailAccount& account);

/// The numbers of ENVIOS_EMAIL_PLANTILLAS.
enum MailTemplate { DocumentMail = 100, BudgetMail = 200, BookedMail = 300, MovedMail = 400, CancelledMail = 500 };

/// The stored body; empty when there is none.
QString mailTemplate(db::Connection& db, int number, int language);
void storeMailTemplate(db::Connection& db, int number, int language, const QString& body);

enum NoticeKind { PlainNotice = 0, MovedNotice = 1, CopiedNotice = 2, CancelledNotice = 3 };

struct NoticeRequest {
    int kind = PlainNotice;
    int appointment = 0;
    int formerAppointment = 0;  ///< Of a move: the one whose earlier version is read.
    int patient = 0;
    int formerProfessional = 0;
    int newProfessional = 0;
};

/// What a mail starts with.
struct MailParticulars {
    QString recipients;
    QMap<QString, QString> markers;  ///< "[PACIENTE]" and the like, with their values.
};

MailParticulars documentParticulars(db::Connection& db, int patient, int professional);
MailParticulars noticeParticulars(db::Connection& db, const NoticeRequest& request);

/// A row of ENVIOS_EMAIL.
struct MailRecord {
    int id = 0;  ///< 0 until it is written.
    QString table;
    int record = 0;
    std::optional<int> secondRecord;
    int user = 0;
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    QString attachment;
    QDateTime sent;
};

/// Inserts the row, or rewrites it when it has an id.
void logMail(db::Connection& db, MailRecord& record);

}  // namespace listings
