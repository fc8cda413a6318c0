#pragma once

#include "core/security/RightsDocument.h"

#include <QHash>

namespace db {
class Connection;
}

/// Holds every rights row in memory, so that a form gets its rights without asking the database.
class TAppDBSeguridad {
public:
    QString Usuario;  ///< the logged-in user's name
    QString Perfil;   ///< that user's profile, in decimal
    QString VersionSoftware;

    /// The rows' Vigenère cipher, keyed by a setting of the installation: a byte of Windows-1252 for each character,
    /// so that the enciphered text is as long as the plain one. A character that code page lacks becomes "?".
    static QByteArray Cifra(const QString& text);
    static QString Descifra(const QByteArray& enciphered);

    /// Reads the rows afresh, passing over those that are not XML.
    void CargaPropiedades(db::Connection& db);

    /// The entries of a form's row with the values that the level, then the profile, then the user give them.
    rights::Entries CargaLista(const QString& className) const;

    /// The merged value of one property; empty when none is stored.
    QString value(const QString& className, const QString& component, const QString& property) const;

    /// False when a stored "NO" hides or disables the component, or makes it read-only.
    bool allows(const QString& className, const QString& component) const;

private:
    QHash<QString, rights::Entries> m_byOwner;  // the owners in capitals
};

extern TAppDBSeguridad AppDBSeguridad1;
