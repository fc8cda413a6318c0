#pragma once

#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"

#include <QDate>

namespace warehouse {

/// What the dialogs show of a treatment line and its patient.
struct LabLine {
    int line = 0;
    int patient = 0;
    int professional = 0;
    Decimal materialCost;  ///< what a new job costs at first
    QString patientText;   ///< "number - name"
    QString text;          ///< the line's own
    QString treatment;     ///< "code - name"
    bool settled = false;
};

/// Null when the line does not exist.
std::optional<LabLine> labLine(db::Connection& db, int line);

struct JobSend {
    int line = 0;
    int laboratory = 0;
    QString reference;
    QString remarks;
    QDate expected;
    QDate sent;
};

/// Sends the line's job to a laboratory, writing it with the line's patient, professional and material cost, and
/// returns its key. Refused unless the line is there, unsettled and still pending to send.
int sendJob(db::Connection& db, const JobSend& send);

/// Writes the line off as needing no laboratory: a job of laboratory -1, "CANCELADO".
int cancelPending(db::Connection& db, int line, QDate today);

struct JobReception {
    int job = 0;   ///< 0 makes a job for `line`, of no laboratory
    int line = 0;  ///< read only when `job` is 0
    bool received = false;
    Decimal amount;
    QDate date;
    QString remarks;
};

/// Records what came back and what it cost, and returns the job's key. Refused for a cancelled job, a settled
/// line, or a job ticked as received without a date.
int receiveJob(db::Connection& db, const JobReception& reception);

/// Deletes a job that has not been received; its line is pending to send again.
void removeJob(db::Connection& db, int job);

}  // namespace warehouse
