#include "listings/mail/UEnviaPDFMail.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "core/session/UFValors.h"
#include "listings/mail/AccountPanel.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Progress.h"
#include "platform/forms/Widgets.h"
#include "platform/net/Smtp.h"
#include "platform/richtext/Editing.h"
#include "platform/richtext/FormatBar.h"
#include "platform/richtext/RichEdit.h"

using namespace forms;
using namespace listings;

namespace {

QLineEdit* headerEdit(const QString& name)
{
    auto* edit = named(name, new QLineEdit);
    edit->setMaxLength(250);
    return edit;
}

}  // namespace

TFEnviaPDFMail::TFEnviaPDFMail(QWidget* parent)
    : Dialog("FEnviaPDFMail", tr("Envio de documentación por email"), parent), m_db(DMArxius.FIBDades()),
      m_to(headerEdit("ePara")), m_cc(headerEdit("eCC")), m_bcc(headerEdit("eCCO")), m_subject(headerEdit("eAsunto")),
      m_body(named("reCos", new richtext::RichEdit)), m_attachment(label({}, "lbAdjunts")),
      m_accountPanel(new AccountPanel),
      m_configure(button("sbConfigurar", tr("Configurar"), "configure", [this] { configure(); })),
      m_send(button("sbEnviar", tr("Enviar"), "mail-send", [this] { send(); }))
{
    auto* formatBar = new richtext::FormatBar(m_body);
    formatBar->setWindowTitle(tr("Utilidades"));
    QWidget* attachments = named("pAdjunts", Row{tr("Adjuntos") + ':', grow(m_attachment)}.toWidget());
    QPushButton* templates = templateButton();
    QPushButton* items = itemsButton();
    m_onlyWithAttachment = {attachments, templates, items};
    Column{
        Grid{{tr("Para"), span(m_to, 3)}, {tr("CC"), m_cc, tr("CCO"), m_bcc}, {tr("Asunto"), span(m_subject, 3)}},
        formatBar,
        grow(m_body),
        attachments,
        m_accountPanel,
        Row{m_configure, templates, items, stretch(), m_send, rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(820, 560);

    m_accountPanel->hide();
    m_send->setEnabled(false);
    on(m_to, &QLineEdit::textChanged, this,
       [this](const QString& to) { m_send->setEnabled(to.contains('@') && to.contains('.')); });
    on(m_accountPanel, &AccountPanel::saved, this, [this] {
        closeAccountPanel();
        // An account in use stays until the next mail; but without one, this mail could only fail.
        if (m_account.host.isEmpty())
            loadAccount();
    });
    on(m_accountPanel, &AccountPanel::cancelled, this, [this] {
        closeAccountPanel();
        loadAccount();
    });
}

QPushButton* TFEnviaPDFMail::templateButton()
{
    QList<QAction*> languages;
    for (const db::Row& row : m_db.select("select * from s_idiomes where uso_clientes = 1 order by idinom")) {
        const int language = row["idiregistre"].toInt();
        const QString name = row["idinom"].toString();
        languages << action(this, QString("mnIdioma%1").arg(language), name, {},
                            [=, this] { saveTemplate(language, name); });
    }
    QPushButton* opener = button("sbPlantilla", tr("Guardar plantilla"), "document-save", [] {});
    opener->setMenu(menu(this, languages));
    return opener;
}

QPushButton* TFEnviaPDFMail::itemsButton()
{
    const auto item = [this](const QString& name, const QString& text, const QString& marker) {
        return action(this, name, text, {}, [=, this] {
            m_body->insertPlainText(marker);
            m_body->setFocus();
        });
    };
    QPushButton* opener = button("sbItems", tr("Items"), "insert-text", [] {});
    opener->setMenu(menu(this, {item("mnPaciente", tr("Paciente"), "[PACIENTE]"),
                                item("mnProfesional", tr("Profesional"), "[PROFESIONAL]")}));
    return opener;
}

bool TFEnviaPDFMail::Mostrar(const QString& document, const QByteArray& pdf)
{
    m_record.secondRecord = Registre2;
    return composeDocument(document, pdf, FValors.Idioma);
}

bool TFEnviaPDFMail::MostrarPpto(const QString& document, const QByteArray& pdf)
{
    const db::Value language =
        m_db.selectValue("select pacidioma from s_pacients where pacregistre = :pacient", {{"pacient", Pacient}});
    return composeDocument(document, pdf, language.isNull() ? FValors.Idioma : language.toInt());
}

bool TFEnviaPDFMail::MostrarTextPla(int appointment)
{
    for (QWidget* widget : std::as_const(m_onlyWithAttachment))
        widget->hide();
    const QString subject = Plantilla == MovedMail       ? tr("Notificación cambio cita")
                            : Plantilla == CancelledMail ? tr("Notificación cancelación cita")
                                                         : tr("Notificación nueva cita");
    const NoticeRequest request{TipusAvis, appointment, CitaAnterior, Pacient, Professional, ProfessionalDesti};
    return compose(subject, noticeParticulars(m_db, request), FValors.Idioma);
}

bool TFEnviaPDFMail::composeDocument(const QString& document, const QByteArray& pdf, int language)
{
    m_pdf = pdf;
    m_record.attachment = fileNameOf(document) + ".pdf";
    m_attachment->setText(m_record.attachment);
    return compose(document, documentParticulars(m_db, Pacient, Professional), language);
}

bool TFEnviaPDFMail::compose(const QString& subject, const MailParticulars& particulars, int language)
{
    m_to->setText(particulars.recipients);
    m_subject->setText(subject);
    m_body->setStored(mailTemplate(m_db, Plantilla, language));
    richtext::replaceMarkers(*m_body->document(), particulars.markers);
    m_body->document()->clearUndoRedoStacks();
    // An account that cannot be read must not keep the user from the panel that replaces it.
    guarded([this] { loadAccount(); });
    exec();
    return m_record.sent.isValid();
}

void TFEnviaPDFMail::loadAccount()
{
    m_account = mailAccountOf(m_db, FValors.Usuari);
}

void TFEnviaPDFMail::configure()
{
    MailAccount stored;
    guarded([&] { stored = mailAccountOf(m_db, FValors.Usuari); });
    m_accountPanel->edit(stored);
    m_configure->setEnabled(false);
}

void TFEnviaPDFMail::closeAccountPanel()
{
    m_accountPanel->hide();
    m_configure->setEnabled(true);
}

void TFEnviaPDFMail::saveTemplate(int language, const QString& languageName)
{
    if (!PreguntaSiNo(tr("Quieres guardar este texto como plantilla ?").replace('?', languageName) + " ?"))
        return;
    writeLog();
    storeMailTemplate(m_db, Plantilla, language, m_body->stored());
}

void TFEnviaPDFMail::send()
{
    try {
        deliver();
    } catch (const net::NetworkError& error) {
        Missatge(Msg::Error, {}, error.message());
        return reject();
    }
    m_record.sent = Clock::now();
    // The mail has gone: a failure to log it must not invite sending it again.
    guarded([this] { writeLog(); });
    Missatge(Msg::Attention, strmsgt(4), strmsg(1073));
    accept();
}

void TFEnviaPDFMail::deliver()
{
    const WaitCursor waiting;
    const richtext::MailBody body = richtext::toMailBody(*m_body->document(), "RtfToHtml");
    net::Mail mail{.fromName = FValors.NomClinica,
                   .fromAddress = m_account.address,
                   .to = net::splitAddresses(m_to->text()),
                   .cc = net::splitAddresses(m_cc->text()),
                   .bcc = net::splitAddresses(m_bcc->text()),
                   .subject = m_subject->text(),
                   .html = body.html};
    for (const auto& [name, picture] : body.pictures)
        mail.pictures.append({name, picture.mimeType(), picture.bytes});
    if (!m_record.attachment.isEmpty())
        mail.attachments.append({m_record.attachment, "application/pdf", m_pdf});
    net::sendMail({m_account.host, m_account.port.toInt(), m_account.user, m_account.password}, mail);
}

void TFEnviaPDFMail::writeLog()
{
    m_record.table = Taula;
    m_record.record = Registre;
    m_record.user = FValors.Usuari;
    m_record.to = m_to->text();
    m_record.cc = m_cc->text();
    m_record.bcc = m_bcc->text();
    m_record.subject = m_subject->text();
    m_record.body = m_body->stored();
    logMail(m_db, m_record);
}
