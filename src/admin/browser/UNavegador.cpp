#include "admin/browser/UNavegador.h"

#include "core/messages/Missatges.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "core/windows/MainWindow.h"
#include "platform/base/Clock.h"
#include "platform/db/Connection.h"
#include "platform/forms/WebView.h"

#include <QUrlQuery>

using namespace forms;

namespace {

/// The settings of the web service are kept in Spanish.
QString webSetting(db::Connection& db, const QString& acronym)
{
    return db
        .selectValue("select valor_text from parametres_generals where acronim = :acronim and idioma = 1",
                     {{"acronim", acronym}})
        .toString()
        .trimmed();
}

}  // namespace

TFNavegador::TFNavegador()
    : Form("FNavegador", {}),
      SMSDataSet(DMArxius.FIBDades(),
                 "select s.telefono, pac.pacnomcomplert, cit.cithora, s.id, s.mensaje, s.estado, s.hora_envio "
                 "from s_mensajessms s join s_citacions cit on cit.citregistre = s.citregistre "
                 "join s_pacients pac on pac.pacregistre = cit.pacregistre "
                 "where cit.cithora <> '00:00' and cit.citacumulada = '0' and s.hora_envio between :hora_min and "
                 ":hora_max and pac.pactelefon2 is not null and pac.pactelefon2 > '' and pac.aviso_sms = 1 "
                 "order by s.hora_envio"),
      m_date(new TEditLabelO("dtLabel3", tr("A fecha"), {.O_Calendari = true})),
      m_send(button("abOK", tr("Forzar envío"), "mail-send", [this] { forceSending(); }))
{
    Chromium1 = webViews().make(nullptr);
    Chromium1->setObjectName("Chromium1");
    auto* messages = new TDadesGrid("DadesGrid1", &SMSDataSet,
                                    {GridColumn("PACNOMCOMPLERT", tr("Paciente"), 20),
                                     GridColumn("MENSAJE", tr("Mensaje SMS"), 40).stretch(),
                                     {"TELEFONO", tr("Teléfono"), 12},
                                     GridColumn("HORA_ENVIO", tr("Envío salida"), 14),
                                     GridColumn("ESTADO", tr("Estado"), 8)});
    messages->setReadOnly(true);
    m_panel = Column{Row{heading(tr("Envíos pendientes")), m_date, stretch(), m_send}, grow(messages)}.toWidget();
    m_panel->setMaximumHeight(240);
    Column{m_panel, grow(Chromium1, 3)}.attachTo(this);
    resize(1100, 660);
    m_date->setDate(Clock::today());
    // While a date is being typed there is none yet.
    m_date->OnChange.add(this, [this] {
        if (m_date->date().isValid())
            listMessages();
    });
    SMSDataSet.afterOpen.add(this, [this] { m_send->setEnabled(!SMSDataSet.isEmpty()); });
    m_refresh.setInterval(300000);
    on(&m_refresh, &QTimer::timeout, this, [this] { listMessages(); });
    m_refresh.start();
}

QUrl TFNavegador::pageAddress(const QString& base, const QString& installation, const QString& user,
                              const QString& centre)
{
    QUrl address(base);
    QUrlQuery query(address);
    query.addQueryItem("ID_REGISTRE", QString(QUrl::toPercentEncoding(installation)));
    query.addQueryItem("USUARI_CLINIC", QString(QUrl::toPercentEncoding(user)));
    query.addQueryItem("orvoid", QString(QUrl::toPercentEncoding(centre)));
    address.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return address;
}

void TFNavegador::Mostrar(const QString& page)
{
    db::Connection& db = DMArxius.FIBDades();
    const bool sms = page == "AVISOS_SMS";
    setWindowTitle(sms                   ? tr("Gestión de envios por SMS")
                   : page == "MARKETING" ? tr("Gestión de marketing on-line")
                                         : "");
    m_panel->setVisible(sms);
    const QString base = sms ? webSetting(db, "URLSMS") : page == "MARKETING" ? webSetting(db, "URLMARKETING") : "";
    const QString installation =
        db.selectValue("select id_registro from ut_orvo where master = 1").toString().trimmed();
    webViews().load(Chromium1, pageAddress(base, installation, FValors.NomUsuari, webSetting(db, "CENTRE_ORVO_ID")));
    if (sms)
        listMessages();
    show();
}

void TFNavegador::listMessages()
{
    const QDate day = m_date->date();
    if (!day.isValid())
        throw Error(tr("La fecha no es válida"));
    SMSDataSet.open({{"hora_min", QDateTime(day, {0, 0})}, {"hora_max", QDateTime(day, {23, 59, 59})}});
}

void TFNavegador::forceSending()
{
    if (DMArxius.FIBDades().selectValue("select sms_actiu from parametres where terminal = 1").toInt() != 1) {
        Missatge(Msg::NotAllowed, tr("Atención"), tr("El servicio de avisos por SMS está desactivado"));
        return;
    }
    core::startSmsSender();
    listMessages();
}
