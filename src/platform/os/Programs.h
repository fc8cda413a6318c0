#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

/// Programs are named as programPath() takes them, or by a bare name on the search path. They get their arguments as
/// a list, never through a shell, and start in the installation's folder. What cannot be started throws.
namespace os {

/// Starts a program and leaves it running.
void startProgram(const QString& program, const QStringList& arguments = {});

/// Runs a program to its end, handling events meanwhile, and returns its exit code.
int runProgram(const QString& program, const QStringList& arguments = {});

/// Whether this user has a process of that program.
bool programIsRunning(const QString& program);

/// Opens a file with the desktop's program for its kind.
void openFile(const QString& path);

/// Opens an http, https or mailto address. Any other throws.
void openUrl(const QUrl& url);

/// Something that was to be started or opened.
struct Launch {
    QString target;  ///< the program's file, the document or the address
    QStringList arguments;
};

/// Gives every launch to this function instead; an empty one makes them real again.
void setLauncher(std::function<void(const Launch&)> launcher);

}  // namespace os
