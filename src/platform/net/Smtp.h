#pragma once

#include "platform/net/Network.h"

#include <QStringList>

namespace net {

/// Port 465 speaks TLS from the start; on any other, TLS is used when the server offers it.
struct SmtpAccount {
    QString host;
    int port = 587;
    QString user;  ///< Empty for a server that asks for no login.
    QString password;
    Timeouts timeouts;
};

struct MailFile {
    QString name;
    QByteArray type;
    QByteArray content;
};

struct Mail {
    QString fromName;
    QString fromAddress;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString html;
    QList<MailFile> pictures;  ///< Shown where the HTML says src="cid:<name>".
    QList<MailFile> attachments;
};

/// The addresses of a typed list, separated by commas or semicolons; of "Name <address>" only the address is kept.
QStringList splitAddresses(const QString& list);

/// Returns once the server has accepted the mail for every recipient. Throws NetworkError.
void sendMail(const SmtpAccount& account, const Mail& mail);

}  // namespace net
