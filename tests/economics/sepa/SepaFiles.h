#pragma once

#include "economics/sepa/SEPA19XML.h"
#include "support/Paths.h"

#include <QFile>
#include <QProcess>

namespace sepa_files {

/// What xmllint finds wrong in a file against the message's schema; empty when it validates.
inline QString schemaErrors(const QString& path)
{
    QProcess lint;
    lint.start("xmllint", {"--noout", "--schema", sourcePath("tests/economics/sepa/pain.008.001.02.xsd"), path});
    if (!lint.waitForFinished(60'000))
        return "xmllint did not finish";
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    return QString::fromUtf8(lint.readAllStandardError());
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The texts of every element of that name, in the file's order.
inline QStringList elements(const QByteArray& xml, const QString& name)
{
    QStringList result;
    const QString text = QString::fromUtf8(xml);
    const QString open = "<" + name + ">", close = "</" + name.section(' ', 0, 0) + ">";
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at + 1)) {
        const qsizetype start = at + open.size();
        result << text.mid(start, text.indexOf(close, start) - start);
    }
    return result;
}

}  // namespace sepa_files
