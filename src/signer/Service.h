#pragma once

#include "platform/net/Http.h"

#include <QJsonValue>

namespace signer {

/// The PDF as the service takes it: standard Base64 with padding, and CR LF after every 76 characters (57 bytes),
/// also after a last line that is full.
QByteArray base64encode(const QByteArray& bytes);

/// The clinic's account at the e-signature service.
struct Account {
    QString address;  ///< the base address, which must be https
    QString version;  ///< the version part of the paths; may be empty
    QString user;
    QString password;

    bool isComplete() const;
};

/// The e-signature service: form posts whose replies, but for the signed document, are JSON objects carrying
/// "result". Every call throws Error when it fails.
class Service {
public:
    explicit Service(Account account);

    /// The address of an operation, such as "send2SignAmbrela".
    QString address(const QString& operation) const;

    /// Posts the user, the password and then the fields, in that order.
    net::HttpReply post(const QString& operation, const net::FormFields& fields);

    /// The "result" of a reply.
    static QJsonValue result(const net::HttpReply& reply);
    /// The same, when it must be a text.
    static QString resultText(const net::HttpReply& reply);

    /// The service's word for the document's state: the "DocStatus" of the last entry, empty when there is none.
    QString EstatDoc(const QString& hash);
    /// The signed document, only when the service gave a PDF.
    QByteArray signedDocument(const QString& hash);

private:
    Account m_account;
    net::HttpClient m_http;
};

}  // namespace signer
