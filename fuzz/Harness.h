#pragma once

// What every fuzzer shares: the input as Qt's bytes, an application to read it in, and files for readers of paths.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// An application of the given kind (QCoreApplication, QGuiApplication or QApplication), made once, off screen: the
/// network waits in its event loop, fonts and pictures need a QGuiApplication and widgets a QApplication.
template <class App>
App& application()
{
    // Kept to the end, and never destroyed: the fuzzer may end the process from inside a run.
    static App* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The codecs' plugin, for the pictures that Qt cannot read, is beside the programs.
        qputenv("AMBRELA_PLUGINS", AMBRELA_PROGRAM_DIR);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new App(argc, argv);
    }();
    return *app;
}

/// A folder of the fuzzer's own, removed when it ends; in memory where the machine has a place for it, since files are
/// written and synced many thousand times a second.
inline const QTemporaryDir& folder()
{
    static QTemporaryDir dir(QFileInfo("/dev/shm").isWritable() ? "/dev/shm/fuzz-XXXXXX" : QString());
    return dir;
}

/// Writes the bytes to a file of that name in the fuzzer's folder and gives its path.
inline QString file(const QString& name, const QByteArray& contents)
{
    const QString path = folder().filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(contents) != contents.size())
        std::abort();
    return path;
}

}  // namespace fuzz
