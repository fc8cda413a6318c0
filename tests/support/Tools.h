#pragma once

// The outside tools that read back what the programs write: pdftotext, pdfimages, qpdf, unzip and the like.

#include "platform/base/Files.h"

#include <QProcess>
#include <QTemporaryDir>

#include <string>

/// How an outside tool ended, and what it printed.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs a tool with those arguments, for at most a minute.
inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(60'000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

/// Runs a tool on a file that holds `contents`; "%f" among the arguments stands for the file's path.
inline ToolRun runToolOn(const QByteArray& contents, const QString& program, QStringList arguments)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("read.pdf");
    writeFile(path, contents);
    arguments.replaceInStrings("%f", path);
    return runTool(program, arguments);
}

/// What an outside tool prints for those arguments.
inline std::string toolSays(const QString& program, const QStringList& arguments)
{
    return runTool(program, arguments).out.toStdString();
}

/// What a PDF says, as pdftotext lays it out; `options` go before the file.
inline std::string pdfText(const QByteArray& pdf, const QStringList& options = {"-layout"})
{
    return runToolOn(pdf, "pdftotext", options + QStringList{"%f", "-"}).out.toStdString();
}

/// The lines of pdfimages' list of a PDF's pictures, one a picture, without the list's heading.
inline QStringList pdfPictures(const QByteArray& pdf)
{
    return runToolOn(pdf, "pdfimages", {"-list", "%f"}).out.split('\n', Qt::SkipEmptyParts).mid(2);
}

/// The pages, from 1, of a PDF's pictures, in pdfimages' order.
inline QStringList pdfPicturePages(const QByteArray& pdf)
{
    QStringList pages;
    for (const QString& line : pdfPictures(pdf))
        pages << line.simplified().section(' ', 0, 0);
    return pages;
}
