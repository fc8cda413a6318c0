#pragma once

#include "listings/mail/Mails.h"
#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace richtext {
class RichEdit;
}
namespace listings {
class AccountPanel;
}

/// Composes one mail and sends it through the user's account. The caller sets the fields and calls one entry, which
/// returns true when the mail was sent.
class TFEnviaPDFMail : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFEnviaPDFMail(QWidget* parent = nullptr);

    int Pacient = 0;
    int Professional = 0;       ///< In a notice, the one that the appointment had before.
    int ProfessionalDesti = 0;  ///< In a notice, the one it has now.
    QString Taula;
    int Registre = 0;
    int Registre2 = 0;
    int Plantilla = 0;  ///< A listings::MailTemplate.
    int CitaAnterior = 0;
    int TipusAvis = 0;  ///< A listings::NoticeKind.

    /// A document for the patient, in the user's language.
    bool Mostrar(const QString& document, const QByteArray& pdf);
    /// A budget for the patient, in the patient's language.
    bool MostrarPpto(const QString& document, const QByteArray& pdf);
    /// A notice about an appointment for its professionals.
    bool MostrarTextPla(int appointment);

private:
    bool composeDocument(const QString& document, const QByteArray& pdf, int language);
    bool compose(const QString& subject, const listings::MailParticulars& particulars, int language);
    QPushButton* templateButton();
    QPushButton* itemsButton();
    void loadAccount();
    void configure();
    void closeAccountPanel();
    void saveTemplate(int language, const QString& languageName);
    void send();
    void deliver();
    void writeLog();

    db::Connection& m_db;
    listings::MailAccount m_account;
    listings::MailRecord m_record;
    QByteArray m_pdf;

    QLineEdit* m_to;
    QLineEdit* m_cc;
    QLineEdit* m_bcc;
    QLineEdit* m_subject;
    richtext::RichEdit* m_body;
    QLabel* m_attachment;
    listings::AccountPanel* m_accountPanel;
    QPushButton* m_configure;
    QPushButton* m_send;
    QWidgetList m_onlyWithAttachment;
};
