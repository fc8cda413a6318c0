/*
 * Tests the browser window for SMS notices against a local HTTP server: when the web engine is
 * loaded, which address is requested and when the window's button is enabled. A separate test
 * checks the encoding of the address without a window or a clinic.
 */
#include "admin/browser/UNavegador.h"
#include "platform/forms/WebView.h"
#include "support/Clinic.h"
#include "support/HttpServer.h"
#include "support/Paths.h"

#include <QFile>

namespace {

// Reads the process's own memory map, where Linux lists the mapped libraries, so it tells whether
// the engine is really in memory and not just what the program reports.
bool webEngineMapped()
{
    QFile maps("/proc/self/maps");
    maps.open(QIODevice::ReadOnly);
    return maps.readAll().contains("WebEngine");
}

class Browser : public Clinic {
protected:
    Browser()
    {
        // The engine reads these variables when it starts, so they are set before any test opens a
        // page.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        run("update ut_orvo set id_registro = 'INST 7' where master = 1;");
        FValors.NomUsuari = "ANA MARÍA";
    }

    support::HttpServer server{[](const support::HttpRequest&) {
        return support::HttpResponse{
            "<html><body>Envíos de la clínica</body></html>", 200, {"Content-Type: text/html; charset=utf-8"}};
    }};
};

TEST_F(Browser, ThePageIsLoadedOnlyWhenItIsWantedAndToldWhoAsks)
{
    // These checks come first because a loaded engine stays mapped; they need a process in which
    // no page was opened before.
    EXPECT_FALSE(forms::webViews.isLoaded());
    EXPECT_FALSE(webEngineMapped());
    run("update or insert into parametres_generals (acronim, idioma, valor_text) values ('URLSMS', 1, '" +
        server.url("/sms") + "') matching (acronim, idioma);");
    run("update or insert into parametres_generals (acronim, idioma, valor_text) values ('CENTRE_ORVO_ID', 1, "
        "'A&B=1') matching (acronim, idioma);");

    auto* browser = new TFNavegador;
    // The window deletes itself on closing, so it is created with new and not used after close().
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->Mostrar("AVISOS_SMS");
    EXPECT_TRUE(forms::webViews.isLoaded());
    EXPECT_EQ(browser->windowTitle(), "Gestión de envios por SMS");
    // The page answers later, perhaps after the test has moved on.
    const auto text = std::make_shared<QString>();
    EXPECT_TRUE(waitFor(
        [&] {
            // Every round asks for the text again, since an early answer may come from a page that
            // has not finished loading.
            forms::webViews().readText(browser->Chromium1, [text](const QString& shown) { *text = shown; });
            settle();
            return text->contains("Envíos de la clínica");
        },
        30'000));
    ASSERT_FALSE(server.requests().isEmpty());
    // The space becomes %20, the accented letter its two UTF-8 bytes %C3%8D, and A&B=1 becomes
    // A%26B%3D1, so it stays one value.
    EXPECT_EQ(server.requests().first().path,
              "/sms?ID_REGISTRE=INST%207&USUARI_CLINIC=ANA%20MAR%C3%8DA&orvoid=A%26B%3D1");

    EXPECT_FALSE(isEnabled(*browser, "abOK"));
    // The rows go in by dependence: the message refers to the patient and the appointment, which
    // refers to the professional.
    run(R"(insert into s_professionals (prfregistre, prfcodi, prfnom, prfcognoms) values (1, 'A', 'ANA', 'PUIG');
           insert into s_pacients (pacregistre, pachistorian, pacnom, pacnomcomplert, pactelefon2, aviso_sms)
           values (5, 5, 'LUIS', 'SOLER, LUIS', '600000000', 1);
           insert into s_citacions (citregistre, prfregistre, pacregistre, citdata, cithora, citacumulada, citextra,
                                    citmodificable)
           values (8, 1, 5, current_date, '10:00', '0', '0', '0');
           insert into s_mensajessms (id, pacregistre, citregistre, mensaje, telefono, hora_envio)
           values (1, 5, 8, 'LUIS, le recordamos su cita', '600000000', current_date + time '09:00');)");
    type(*browser, "dtLabel3", QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(isEnabled(*browser, "abOK"));
    expectMessage("El servicio de avisos por SMS está desactivado");
    click(*browser, "abOK");
    screenshot(*browser, "browser-sms");
    browser->close();
}

// The user's name holds an ampersand and a second USRUARI-like parameter; encoded, it stays inside
// its own value. An empty last value still appears as orvoid=.
TEST(BrowserAddress, EachValueIsPercentEncoded)
{
    EXPECT_EQ(TFNavegador::pageAddress("https://web.example/envios", "1", "X&USUARI_CLINIC=ADMIN", "")
                  .toString(QUrl::FullyEncoded),
              "https://web.example/envios?ID_REGISTRE=1&USUARI_CLINIC=X%26USUARI_CLINIC%3DADMIN&orvoid=");
}

}  // namespace
