#pragma once

#include <QStringList>

/// The computer's name, at most 15 characters.
QString NomMaquina();

/// The name of the operating system's user, at most 20 characters.
QString UsuariWindows();

/// Runs a program and returns its exit code, keeping the windows alive meanwhile. Throws when it cannot be started.
int ExecutaIEspera(const QString& program, const QStringList& arguments = {});

/// A value of this program's version information: "FileVersion". Throws for any other name.
QString InfoVersio(const QString& name);

/// "5.3.1.7" as "503107", the form that the database keeps.
QString VersioCompacta(const QString& version);
