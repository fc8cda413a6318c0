#pragma once

#include "platform/report/model/Template.h"

namespace report {

struct ReadOptions {
    QString houseStyles;  ///< The folder in which `use="x"` finds x.xml.
    QString password;
};

/// Reads a template, plain, compressed or enciphered. Throws Error, saying where, when it is damaged.
Template readTemplate(const QByteArray& stored, const ReadOptions& options = {});

/// The template as XML, with every object at its position.
QByteArray writeTemplate(const Template& layout);

/// The text without the characters that XML cannot hold.
QString xmlSafe(QString text);

/// Compresses a template's XML and, given a password, enciphers it.
QByteArray packTemplate(const QByteArray& xml, const QString& password = {});
/// The XML of a template in any of its stored forms. Throws Error when the password is not the right one.
QByteArray unpackTemplate(const QByteArray& stored, const QString& password);
bool isEnciphered(const QByteArray& stored);

}  // namespace report
