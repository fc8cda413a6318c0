#include "admin/settings/SmsNotices.h"

#include "admin/settings/Declarations.h"
#include "controls/Controls.h"
#include "controls/lookup/UFConsultes.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"

#include <QSpinBox>

using namespace forms;

namespace admin {

SmsNotices::SmsNotices(data::Query& settings)
    : Panel("pnSMS"), m_settings(settings),
      m_text(DMArxius.FIBDades(), {.select = "select * from s_mensajessms_idiomes where idioma = :idioma",
                                   .table = "s_mensajessms_idiomes",
                                   .key = "idioma"}),
      m_blocks(DMArxius.FIBDades(),
               {.select = "select b.prfregistre, b.modregistre, iif(b.prfregistre = 0, 'E', 'P') tipus, "
                          "iif(b.prfregistre = 0, m.modnom, p.prfnomcomplert) nom from s_mensajessms_bloqueig b "
                          "left join moduls m on b.modregistre = m.modregistre "
                          "left join s_professionals p on b.prfregistre = p.prfregistre order by 3, 4",
                .table = "s_mensajessms_bloqueig",
                .key = "prfregistre, modregistre"}),
      m_interval(new QSpinBox), m_language(new controls::Choice("cbIdiomaSms", tr("Idioma"))),
      m_message(new TRoundDBMemo("mTextSms", m_text, "TEXT", 3))
{
    m_interval->setObjectName("seMinuts");
    m_interval->setRange(5, 840);
    controls::Choice::Options languages;
    for (const QString& name : programLanguages())
        languages.push_back({int(languages.size()), name});
    m_language->setOptions(languages);
    m_language->setValue(languagePosition(FValors.Idioma));

    QList<QWidget*> items;
    const std::pair<const char*, QString> placeholders[] = {{"Paciente", tr("Paciente")},
                                                            {"Clinica", tr("Clínica")},
                                                            {"Doctor", tr("Doctor")},
                                                            {"Fecha", tr("Fecha")},
                                                            {"Hora", tr("Hora")}};
    for (const auto& [word, caption] : placeholders) {
        items << button(QString("b") + word, caption, {}, [this, word] {
            if (!m_text.isEditing() && !m_text.beginUserEdit())
                return;
            const int position = m_message->textCursor().position();
            m_text.set("TEXT", withPlaceholder(m_message->toPlainText(), position, QString(word).toLower()));
        });
    }
    auto* blocks = new TDadesGrid("DGBloqueigs", &m_blocks,
                                  {GridColumn("TIPUS", tr("Tipo"), 4).centred(),
                                   GridColumn("NOM", tr("Especialidad o Profesional"), 30).stretch()});
    auto* addBlock = button("sbAfegirBloqueigSms", tr("Añadir"), "list-add", [this] { this->addBlock(); });
    auto* removeBlock = button("sbTreureBloqueigSms", tr("Quitar"), "list-remove", [this] { this->removeBlock(); });
    m_whileEditing = items;
    m_whileEditing << m_language << addBlock << removeBlock;
    Row{
        grow(Column{
            new controls::Labelled("lMinuts", tr("Minutos entre revisión"), m_interval),
            Group{tr(" Texto del mensaje "),
                  Column{m_language, m_message,
                         Row{label(tr("Añadir items ")), items[0], items[1], items[2], items[3], items[4], stretch()}}},
            stretch(),
        }),
        grow(
            Group{tr(" Bloqueos por Especialidad o Doctor "),
                  Column{note(tr("Los recordatorios de cita correspondientes a estos profesionales o especialidades no "
                                 "se enviarán aunque el paciente tenga la opción de recibir avisos activada")),
                         grow(blocks), Row{addBlock, removeBlock, stretch()}}}),
    }
        .attachTo(this, 0);

    m_language->OnChange.add(this, [this] {
        const bool editing = m_text.isEditing();
        m_text.post();
        openText();
        if (editing && !m_text.isEmpty())
            m_text.edit();
    });
    // The text goes with the settings: edited with them, and stored just before them.
    m_settings.stateChange.add(this, [this] {
        if (m_settings.isEditing() && m_text.isOpen() && !m_text.isEmpty() && !m_text.isEditing())
            m_text.edit();
    });
    m_settings.beforePost.add(this, [this] {
        m_text.post();
        m_settings.set("SMS_TEMPSENVIAMENT", m_interval->value() * 60000);
    });
    m_settings.fieldChange.add(this, [this](const data::Field& field) {
        if (field.name == "SMS_HORA_INICI" || field.name == "SMS_HORA_FI")
            checkHours(field.name == "SMS_HORA_INICI");
    });
}

int SmsNotices::minutesOf(int milliseconds)
{
    if (milliseconds <= 0)
        return 15;
    return std::max(5, int(std::lround(milliseconds / 60000.0)));
}

QString SmsNotices::withPlaceholder(const QString& text, int position, const QString& word)
{
    QString joined;
    int start = 0;
    for (const QString& line : text.split('\n')) {
        const int end = start + int(line.size());
        joined += position >= start && position <= end
                      ? line.left(position - start) + '<' + word + '>' + line.mid(position - start)
                      : line;
        start = end + 1;
    }
    return joined;
}

void SmsNotices::load()
{
    m_interval->setValue(minutesOf(m_settings["SMS_TEMPSENVIAMENT"].toInt()));
    openText();
    m_blocks.reopen();
}

void SmsNotices::openText()
{
    m_text.open({{"idioma", languageCode(m_language->value().toInt())}});
}

void SmsNotices::setEditing(bool editing)
{
    for (QWidget* control : std::as_const(m_whileEditing))
        control->setEnabled(editing);
    m_interval->setEnabled(editing);
}

/// Messages go out between the first hour and the last; a wrong one goes back to the first or last of the list.
void SmsNotices::checkHours(bool startChanged)
{
    if (m_settings["SMS_HORA_INICI"].toInt() < m_settings["SMS_HORA_FI"].toInt())
        return;
    Missatge(Msg::NotAllowed, tr("Atención"),
             startChanged ? tr("No es posible seleccionar una hora de inicio mayor o igual que la hora final")
                          : tr("No es posible seleccionar una hora final menor o igual que la hora de inicio"),
             {}, SecondButton);
    m_settings.set(startChanged ? "SMS_HORA_INICI" : "SMS_HORA_FI", startChanged ? 8 : 22);
}

void SmsNotices::addBlock()
{
    const QString answer = ObrirConsulta("SMS_ESP_PRF").toString().trimmed();
    if (answer.isEmpty())
        return;
    const int key = answer.chopped(1).toInt();
    const bool speciality = answer.endsWith('E');
    DMArxius.FIBDades().execute(
        "update or insert into s_mensajessms_bloqueig (prfregistre, modregistre) values (:prf, :modul)",
        {{"prf", speciality ? 0 : key}, {"modul", speciality ? key : 0}});
    m_blocks.refresh();
}

void SmsNotices::removeBlock()
{
    if (m_blocks.isEmpty() || !PreguntaSiNo(tr("Quieres eliminar este bloqueo ?")))
        return;
    m_blocks.remove();
}

}  // namespace admin
