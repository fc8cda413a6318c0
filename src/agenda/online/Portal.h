#pragma once

#include "platform/net/Network.h"

#include <QString>

#include <optional>

/// The web portal where the clinic publishes its agendas and patients book on-line. Each request throws
/// net::NetworkError when it fails: no answer within the time-outs, an error status, or a reply that is not JSON.
namespace agenda::portal {

/// How long the portal may take; the tests make it short.
net::Timeouts& timeouts();

/// The clinic as it registers.
struct Clinic {
    QString installation;
    QString name;
    QString phone;
    QString email;
    QString country;
    QString town;
    QString address;
    QString zip;
    QString nif;
};

struct Registration {
    /// "ok", "falten_dades", "existeix", "error_mavrin", or whatever else the portal said.
    QString message;
    QString centre;  ///< the centre's identifier, with "ok"
};

Registration registerClinic(const QString& portal, const Clinic& clinic);

/// A user given access to the portal, or taken from it.
struct Enrolment {
    QString centre;
    QString user;
    int key = 0;
    QString surname;
    QString secondSurname;
    QString email;
    int active = 0;
    int onlineId = 0;
};

/// Nothing when the portal accepted it; its explanation when it refused.
std::optional<QString> enrol(const QString& portal, const Enrolment& enrolment);

/// Whether the centre is active and ready; false on any failure and, without asking, for no centre.
bool isCentreReady(const QString& portal, const QString& centre);

/// A new agenda identifier: random, opaque, safe in an address, of 32 characters.
QString newAgendaId();

}  // namespace agenda::portal
