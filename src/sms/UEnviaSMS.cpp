/*
 * Runs the sender's window and its timer-driven cycle. start settles the identity and arms the
 * single-shot timer; TimerTimer then runs one cycle, writes the log and either rearms the timer in
 * development mode or starts the follow-up program and finishes. The buttons stop or start the
 * timer, free the run mark, end development mode or queue a test message. Log lines reach the list
 * through the onLine callback, whether or not the window is shown.
 */
#include "sms/UEnviaSMS.h"

#include "core/messages/Missatges.h"
#include "core/routines/System.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Paths.h"
#include "platform/os/Programs.h"
#include "sms/Cycle.h"
#include "sms/Posting.h"
#include "sms/Reminders.h"
#include "sms/Rules.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace forms;

namespace {

constexpr int developmentInterval = 15'000;
constexpr int fallbackPause = 5'000;
const QString followUpProgram = "OrvoDisparadorSMS.exe";

}  // namespace

TFEnviaSMS::TFEnviaSMS(const QStringList& arguments)
    : Form("FEnviaSMS", tr("EnviaSMS")), m_arguments(arguments), m_lines(new QListWidget),
      m_timerButton(button("botonActivaDesactivaTimer", tr("Desactivar Timer"), "media-playback-pause",
                           [this] { botonActivaDesactivaTimerClick(); })),
      m_testPanel(new QWidget), m_phone(new QLineEdit), m_text(new QPlainTextEdit)
{
    m_lines->setObjectName("ListBox");
    m_lines->setMinimumSize(charactersWide(this, 80), 360);
    m_lines->setUniformItemSizes(true);
    m_phone->setObjectName("EditTelefono");
    m_phone->setMaxLength(14);
    m_text->setObjectName("MemoTexto");
    m_text->setTabChangesFocus(true);
    QLabel* warning =
        label(tr("ATENCIÓN, EL SMS ENVIADO DE PRUEBA LE RESTARÁ UN CRÉDITO EN SU SALDO"), "LabelAtencion");
    warning->setWordWrap(true);
    setTextColour(warning, colours::danger);
    QLabel* version = label(tr("Ambrela SMS - Rev. %1").arg(InfoVersio("FileVersion")), "Label3");
    setTextColour(version, colours::mutedText);

    Column{
        Row{heading(tr("Mensajes de prueba")), stretch()},
        label(tr("Teléfono")),
        m_phone,
        label(tr("Texto")),
        grow(m_text),
        warning,
        button("AdvGlowButton1", tr("Insertar en bandeja de salida"), "mail-send", [this] { AdvGlowButton1Click(); }),
    }
        .attachTo(m_testPanel, 0);
    // showTestPanel works out the window's new width from this one before the panel is shown, so
    // it has to be fixed beforehand.
    m_testPanel->setFixedWidth(charactersWide(this, 40));
    m_testPanel->hide();

    Column{
        Row{
            m_timerButton,
            button("botonPonerSemaforoVerde", tr("Pon semáforo a verde"), "flag-green",
                   [this] { botonPonerSemaforoVerdeClick(); }),
            button("botonDesactivaDesarrollo", tr("Desactivar desarrollo"), "process-stop",
                   [this] { botonDesactivaDesarrolloClick(); }),
            button("botonEnviaSMSDePrueba", tr("Enviar SMS de prueba"), "mail-message-new",
                   [this] { botonEnviaSMSDePruebaClick(); }),
            stretch(),
        },
        grow(Row{grow(m_lines), m_testPanel}),
        Row{stretch(), version},
    }
        .attachTo(this);

    // Single shot, so one cycle does not lead to another by itself: TimerTimer rearms it when
    // needed. Interval 0 makes the first cycle run as soon as the event loop is free.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    on(&m_timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    m_log.onLine = [this](const QString& line) {
        m_lines->addItem(line);
        m_lines->scrollToBottom();
    };
}

// onFinished has to be set before this is called, as a start with incomplete arguments can call
// finish before returning.
void TFEnviaSMS::start()
{
    m_identity = {m_arguments.value(0).trimmed(), m_arguments.value(1).trimmed()};
    const bool complete = !m_identity.user.isEmpty() && !m_identity.clinicId.isEmpty();
    // Complete arguments win; fallbackIdentity is asked only when one of the two is missing, and
    // its answer then replaces both.
    const std::optional<sms::Identity> fallback = complete ? std::nullopt : sms::fallbackIdentity();
    if (fallback && !fallback->clinicId.isEmpty()) {
        m_identity = *fallback;
        // With the window shown, this pause leaves time to stop the timer before the first cycle.
        m_timer.setInterval(sms::pauseLength(fallbackPause));
    }
    if (m_arguments.isEmpty())
        show();
    if (!m_identity.user.isEmpty() && !m_identity.clinicId.isEmpty()) {
        m_timer.start();
        updateTimerButton();
        return;
    }
    m_log.add(" Error en los parámetros recibidos. Usuario: " + m_identity.user + ". Clínica: " + m_identity.clinicId);
    m_log.add(" No se inicia el servicio ni se prueba la conexión con la pasarela.");
    updateTimerButton();
    // A start with arguments has no window to wait in: it would hold the instance for ever.
    if (!isVisible()) {
        sms::writeLog(m_log);
        finish();
    }
}

void TFEnviaSMS::TimerTimer()
{
    m_timer.stop();
    updateTimerButton();
    // Without a connection no settings come back and m_development keeps its last value, so a
    // sender already in development mode goes on trying. The interval goes to the log in seconds:
    // 15000 becomes 15.
    if (const auto settings = sms::runCycle(m_log, m_identity, m_timer.interval() / 1000.0))
        m_development = settings->development;
    sms::writeLog(m_log);
    if (m_development) {
        // A start with arguments has no window until development mode shows it here; the program
        // then stays open for the next cycle.
        show();
        m_timer.setInterval(sms::pauseLength(developmentInterval));
        m_timer.start();
        updateTimerButton();
        return;
    }
    if (os::programExists(followUpProgram)) {
        try {
            os::startProgram(followUpProgram);
        } catch (const Error&) {
            // It lies outside the sender; the run is over all the same.
        }
    }
    finish();
}

void TFEnviaSMS::finish()
{
    if (onFinished)
        onFinished();
}

void TFEnviaSMS::botonActivaDesactivaTimerClick()
{
    if (m_timer.isActive())
        m_timer.stop();
    else
        m_timer.start();
    updateTimerButton();
}

void TFEnviaSMS::updateTimerButton()
{
    m_timerButton->setText(m_timer.isActive() ? tr("Desactivar Timer") : tr("Activar Timer"));
    m_timerButton->setIcon(icon(m_timer.isActive() ? "media-playback-pause" : "media-playback-start"));
}

// Works even while another run posts: that run's next refresh then matches no row, so it stops
// before its next message.
void TFEnviaSMS::botonPonerSemaforoVerdeClick()
{
    sms::freeRunMark(*sms::connect(sms::databaseName()));
}

// Changes the database only; m_development follows when the next cycle reads the settings, and
// that cycle then ends the program.
void TFEnviaSMS::botonDesactivaDesarrolloClick()
{
    sms::connect(sms::databaseName())->execute("update parametres set sms_desarrollo = 0 where terminal = 1");
}

void TFEnviaSMS::botonEnviaSMSDePruebaClick()
{
    showTestPanel(m_testPanel->isHidden());
}

void TFEnviaSMS::showTestPanel(bool shown)
{
    // Without this check, closing a panel already closed would shrink the window once more.
    if (shown == m_testPanel->isVisible())
        return;
    const int change = m_testPanel->width() + layout()->spacing();
    m_testPanel->setVisible(shown);
    resize(width() + (shown ? change : -change), height());
    if (shown)
        m_phone->setFocus();
}

void TFEnviaSMS::AdvGlowButton1Click()
{
    // Closes the panel on each way out, refusal and failure included.
    const auto narrow = qScopeGuard([this] { showTestPanel(false); });
    if (Missatge(
            Msg::Question, tr("Atención"),
            tr("El envío de mensaje de prueba consumirá un crédito en su saldo. ¿Está seguro que desea continuar?"),
            tr("SI,NO"), FirstButton) != FirstButton) {
        m_log.add(" El usuario no acepta enviar el mensaje de prueba");
        return;
    }
    m_log.add(" El cliente acepta enviar msg de prueba consumiendo un crédito");
    const QString phone = m_phone->text();
    try {
        const auto db = sms::connect(sms::databaseName());
        const bool sendable = sms::isSendable(phone);
        m_log.add(sendable ? " Teléfono de prueba correcto" : " Teléfono de prueba incorrecto");
        // Only queues the text; a later postPending sends it. The 12 characters of the prefix
        // count towards the 160, leaving 148 for the typed text. No notice record is written, so
        // the limit of one notice a day does not apply to tests.
        sms::queueMessage(*db, {{"pacient", 0},
                                {"text", ("MSG PRUEBA: " + m_text->toPlainText()).left(sms::messageLength)},
                                {"telefon", phone},
                                {"ara", Clock::now()},
                                {"usuari", m_identity.user},
                                {"estat", sendable ? sms::pendingState : sms::unsendableState},
                                {"cita", 0}});
        m_log.add(" Mensaje de prueba añadido correctamente. Tlf: " + phone);
    } catch (const Error&) {
        m_log.add(" No se ha podido añadir el mensaje de prueba");
    }
}
