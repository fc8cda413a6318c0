#pragma once

#include "platform/db/Connection.h"
#include "signer/Log.h"
#include "signer/Service.h"

#include <optional>

namespace signer {

/// What the command line asks for: nothing or an id of 0 or less polls; an id sends that request, and a second
/// word "reenviar" sends it again or "esborrar" deletes it at the service. Any other word does nothing.
struct Task {
    enum Kind { Poll, Send, Resend, Delete, Nothing, Invalid };

    Kind kind = Poll;
    int id = 0;
    /// The second argument, exactly as given.
    QString Operacio;

    /// A poll gives way to a running companion; the other tasks wait for it, or they would be lost.
    bool waitsForOthers() const { return kind == Send || kind == Resend || kind == Delete; }
};

Task readTask(const QStringList& arguments);

/// One run of the signature companion: it does the task of its command line and ends. Whatever it does not carry out
/// is written to the day's log, which is all that it shows.
class Penloft {
public:
    explicit Penloft(QStringList arguments);

    void run() noexcept;

private:
    /// False when the run cannot go on: no database, or the service's account is incomplete.
    bool Connectar();
    void readAccount();

    void Envia(int id, bool resend);
    void Esborrar(int id);
    void Actualitzar();
    /// One document of a poll.
    void visit(int id, const QString& hash);
    void Descarrega(int id, const QString& hash);
    /// Moves a waiting document on, unless another run has changed it since the poll read it.
    void setState(int id, const QString& hash, int state);

    void log(const QString& message) const { m_log.MostraMissatge(message); }

    QStringList m_arguments;
    Log m_log;
    int m_espera = 15;
    db::Connection m_db;
    std::optional<Service> m_service;
};

}  // namespace signer
