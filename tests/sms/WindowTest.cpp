#include "Sender.h"

#include "core/messages/Missatges.h"
#include "core/session/UFValors.h"
#include "platform/base/Clock.h"
#include "sms/Run.h"
#include "sms/UEnviaSMS.h"
#include "support/HttpServer.h"
#include "support/Ui.h"

#include <QScopeGuard>

namespace {

/// The window in development mode, inside the test's process.
class SenderWindow : public SenderTest {
protected:
    SenderWindow()
    {
        Clock::set(wednesday);
        db.execute("update parametres set sms_desarrollo = 1 where terminal = 1");
        book(1, wednesday.date().addDays(1), "09:30");
        book(2, wednesday.date().addDays(1), "12:00", 1, 2);
        core::setMessageHandler([this](core::MessageRequest& request) {
            questions << request.text.plain();
            return answer;
        });
    }
    ~SenderWindow() override { core::setMessageHandler({}); }

    /// Runs cycles until the first has posted, then stops the timer.
    void firstCycle()
    {
        window.start();
        ASSERT_TRUE(waitFor(
            [&] { return window.isVisible() && textOf(window, "botonActivaDesactivaTimer") == "Desactivar Timer"; }));
        click(window, "botonActivaDesactivaTimer");
        EXPECT_EQ(textOf(window, "botonActivaDesactivaTimer"), "Activar Timer");
    }

    QStringList questions;
    int answer = FirstButton;
    TFEnviaSMS window{{"SUPERVISOR", "4711"}};
};

TEST_F(SenderWindow, QueuesATestMessageOnlyWhenTheUserAccepts)
{
    firstCycle();
    const int before = count("s_mensajessms");
    click(window, "botonEnviaSMSDePrueba");
    EXPECT_TRUE(isShown(window, "EditTelefono"));
    type(window, "EditTelefono", "600112299");
    type(window, "MemoTexto", "Comprobación");
    answer = SecondButton;
    click(window, "AdvGlowButton1");
    EXPECT_EQ(count("s_mensajessms"), before);
    EXPECT_FALSE(isShown(window, "EditTelefono"));
    EXPECT_EQ(window.runLog().lines().last(), "10:00:00 El usuario no acepta enviar el mensaje de prueba");

    answer = FirstButton;
    click(window, "botonEnviaSMSDePrueba");
    click(window, "AdvGlowButton1");
    EXPECT_THAT(questions.last().toStdString(), testing::HasSubstr("consumirá un crédito"));
    EXPECT_EQ(texts("select pacregistre, citregistre, telefono, estado, usuario, mensaje from s_mensajessms "
                    "where id = :id",
                    {{"id", before + 1}}),
              QStringList({"0|0|600112299|1|SUPERVISOR|MSG PRUEBA: Comprobación"}));
    EXPECT_EQ(window.runLog().lines().last(), "10:00:00 Mensaje de prueba añadido correctamente. Tlf: 600112299");

    // The next cycle posts it like any other.
    click(window, "botonActivaDesactivaTimer");
    ASSERT_TRUE(
        waitFor([&] { return count(QString("s_mensajessms where id = %1 and estado = 2").arg(before + 1)) == 1; }));
    click(window, "botonActivaDesactivaTimer");
}

TEST_F(SenderWindow, FreesTheRunMarkAndSwitchesDevelopmentOff)
{
    firstCycle();
    db.execute("delete from semaforos where semaforo = 333");
    click(window, "botonPonerSemaforoVerde");
    EXPECT_EQ(texts("select registro from semaforos where semaforo = 333"), QStringList({"0"}));
    db.execute("update semaforos set registro = 1 where semaforo = 333");
    click(window, "botonPonerSemaforoVerde");
    EXPECT_EQ(texts("select registro from semaforos where semaforo = 333"), QStringList({"0"}));

    bool finished = false;
    window.onFinished = [&] { finished = true; };
    click(window, "botonDesactivaDesarrollo");
    EXPECT_EQ(value("select sms_desarrollo from parametres where terminal = 1"), 0);
    click(window, "botonActivaDesactivaTimer");
    EXPECT_TRUE(waitFor([&] { return finished; }));
}

/// Started by hand on the sample clinic, whose appointments lie around today.
class SenderScreenshots : public SampleDatabaseTest {
protected:
    support::HttpServer gateway{[](const support::HttpRequest&) { return support::HttpResponse{.body = "1"}; },
                                support::Tls::Trusted};
};

TEST_F(SenderScreenshots, OfTheRunAndTheTestMessage)
{
    Clock::set(QDateTime(QDate::currentDate(), QTime(10, 0)));
    db.execute("update parametres set sms_domini = :url where terminal = 1", {{"url", gateway.url("/")}});
    db.execute("update ut_orvo set id_registro = '4711' where master = 1");
    TFEnviaSMS window({});
    bool finished = false;
    window.onFinished = [&] { finished = true; };
    window.start();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_GT(gateway.requests().size(), 10);
    screenshot(window, "brisa");

    click(window, "botonEnviaSMSDePrueba");
    type(window, "EditTelefono", "600 112 299");
    type(window, "MemoTexto", "Comprobación del servicio de mensajes.");
    screenshot(window, "brisa-test-message");
}

using SenderStart = SenderTest;

TEST_F(SenderStart, WithoutArgumentsOutsideTheHoursItShowsWhyAndWaits)
{
    Clock::set(QDateTime(wednesday.date(), QTime(8, 59)));
    TFEnviaSMS window({});
    bool finished = false;
    window.onFinished = [&] { finished = true; };
    window.start();
    settle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.runLog().lines(),
              QStringList({"08:59:00 Error en los parámetros recibidos. Usuario: . Clínica: ",
                           "08:59:00 No se inicia el servicio ni se prueba la conexión con la pasarela."}));
    EXPECT_EQ(textOf(window, "botonActivaDesactivaTimer"), "Activar Timer");
    EXPECT_FALSE(finished);
}

TEST_F(SenderStart, SpeaksTheLanguageOfTheClinicsSettings)
{
    db.execute("update parametres set idioma = 0 where terminal = 1");
    sms::followProgramLanguage();
    const auto spanishAgain = qScopeGuard([] { FValors.Idioma = 1; });
    const TFEnviaSMS window({});
    EXPECT_EQ(textOf(window, "botonActivaDesactivaTimer"), "Desactivar el temporitzador");
    EXPECT_EQ(textOf(window, "botonEnviaSMSDePrueba"), "Enviar un SMS de prova");
}

}  // namespace
