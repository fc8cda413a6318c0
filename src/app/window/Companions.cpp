/*
 * Runs three timers beside the main window: two start external programs when there is work for
 * them, and the third colours the on-line appointments button and changes its icon.
 * CargaParametres reads the settings that start relies on, so it has to run first. It also starts
 * or stops the on-line timer itself, while start sets the other two going. The sending hours are
 * checked again at each launch.
 */
#include "app/window/Companions.h"

#include "core/session/UFValors.h"
#include "core/windows/MainWindow.h"
#include "core/windows/ModuleWindows.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Guard.h"
#include "platform/forms/Theme.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"

#include <QAbstractButton>
#include <QAction>

namespace app {

namespace {

const QString smsSender = "Brisa.exe";
const QString signatureCompanion = "penloft.exe";
constexpr int minute = 60000;

}  // namespace

Companions::Companions(db::Connection& db, QObject* parent)
    : QObject(parent), m_db(db), TimerSMS(addTimer("TimerSMS", 15 * minute, &Companions::TimerSMSTimer)),
      FirmaElectronica(addTimer("FirmaElectronica", 5 * minute, &Companions::FirmaElectronicaTimer)),
      TimerCitaOnLine(addTimer("TimerCitaOnLine", 250000, &Companions::TimerCitaOnLineTimer))
{
}

// The timer is created stopped, with this object as its parent, which deletes it.
QTimer* Companions::addTimer(const QString& name, int interval, void (Companions::*handler)())
{
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(interval);
    forms::on(timer, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    return timer;
}

void Companions::CargaParametres()
{
    const db::Row row =
        m_db.selectRow("select sms_actiu, sms_desarrollo, sms_hora_inici, sms_hora_fi, sms_tempsenviament "
                       "from parametres where terminal = 1");
    SMSActiu = row["sms_actiu"].toInt() == 1;
    SMSDesenvolupament = row["sms_desarrollo"].toInt() == 1;
    HoraIniciSMS = row["sms_hora_inici"].toInt();
    HoraFiSMS = row["sms_hora_fi"].toInt();
    const int interval = row["sms_tempsenviament"].toInt();
    // Zero means the default of 15 minutes, and anything else is raised to at least five: 60000
    // becomes 300000.
    TimerSMS->setInterval(interval == 0 ? 15 * minute : std::max(interval, 5 * minute));

    if (!FValors.CitaOnLine) {
        TimerCitaOnLine->stop();
        return;
    }
    const int check =
        m_db.selectValue("select valor_enter from parametres_generals where acronim = 'TEMPSCONSULTA'").toInt();
    // A missing or zero setting keeps the interval the timer already has.
    TimerCitaOnLine->start(check > 0 ? check : TimerCitaOnLine->interval());
}

void Companions::start()
{
    FirmaElectronica->start();
    m_senderArguments = {FValors.NomUsuari, FValors.IdRegistre};
    // Without the program on this machine the sender is switched off for the session, and its
    // timer is not started.
    SMSActiu = SMSActiu && os::programExists(smsSender);
    if (SMSActiu) {
        TimerSMS->start();
        startSenderInsideHours();
    }
    // Called directly so the icon is right at once, without waiting for the first tick.
    TimerCitaOnLineTimer();
}

void Companions::startSenderInsideHours() const
{
    const int hour = Clock::time().hour();
    // The first hour is included and the last is not: 9 and 20 allow 9:00 to 19:59. Equal hours
    // allow nothing.
    if (HoraIniciSMS <= hour && hour < HoraFiSMS && os::programExists(smsSender))
        os::startProgram(smsSender, m_senderArguments);
}

void Companions::TimerSMSTimer()
{
    // In development mode the sender stays open and repeats by itself.
    if (SMSActiu && !SMSDesenvolupament)
        startSenderInsideHours();
    else
        TimerSMS->stop();
}

void Companions::FirmaElectronicaTimer()
{
    if (m_db.exists("select 1 from s_se_documents where estat = 1") && os::programExists(signatureCompanion))
        os::startProgram(signatureCompanion, {"0"});
}

void Companions::TimerCitaOnLineTimer()
{
    if (!FValors.CitaOnLine)
        return;
    const db::Row counts =
        m_db.selectRow("select cites, pendents from donem_cites_online(:data)", {{"data", Clock::today()}});
    // Pending appointments take precedence over new ones in the choice of icon.
    const bool pending = counts["pendents"].toInt() > 0;
    const QIcon icon = forms::icon(pending                       ? "dialog-warning"
                                   : counts["cites"].toInt() > 0 ? "appointment-new"
                                                                 : "globe");
    if (QAction* action = core::mainAction("ACitaOnLine"))
        action->setIcon(icon);

    // The agenda window may be closed; then only the main window's action changes.
    const QWidget* agenda = FormulariObert("FCitacions");
    if (auto* button = agenda ? agenda->findChild<QAbstractButton*>("sbCitaOnLine") : nullptr) {
        button->setIcon(icon);
        button->setStyleSheet(pending ? "background: #ff8484; border: 1px solid #ff0000" : "");
    }
}

}  // namespace app
