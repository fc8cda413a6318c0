#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace db {
class Connection;
}

namespace app {

/// The timers that start the SMS sender and the signature companion, and watch the on-line appointments.
class Companions : public QObject {
    Q_OBJECT

public:
    Companions(db::Connection& db, QObject* parent);

    /// Takes the intervals and the sending hours from the clinic's settings.
    void CargaParametres();

    /// Starts the timers for the logged-in user, and the SMS sender if the hour allows it.
    void start();

    void TimerSMSTimer();
    void FirmaElectronicaTimer();
    void TimerCitaOnLineTimer();

private:
    QTimer* addTimer(const QString& name, int interval, void (Companions::*handler)());
    void startSenderInsideHours() const;

    db::Connection& m_db;
    QTimer* TimerSMS;
    QTimer* FirmaElectronica;
    QTimer* TimerCitaOnLine;
    bool SMSActiu = false;
    bool SMSDesenvolupament = false;
    int HoraIniciSMS = 0;
    int HoraFiSMS = 0;
    QStringList m_senderArguments;
};

}  // namespace app
