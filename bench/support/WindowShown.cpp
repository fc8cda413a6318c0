// Loaded into a program of the clinic through LD_PRELOAD: when the window named by AMBRELA_BENCH_WINDOW first paints,
// it writes "shown" and the program's resident memory in KiB to the standard output, and ends the program at once.

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class WindowShown : public QObject {
public:
    explicit WindowShown(QString name) : QObject(qApp), m_name(std::move(name)) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            if (static_cast<QWidget*>(object)->window()->objectName() == m_name) {
                std::printf("shown %lld\n", residentKiB());
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }

private:
    static long long residentKiB()
    {
        QFile status("/proc/self/status");
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    QString m_name;
};

void watch()
{
    if (const QString name = qEnvironmentVariable("AMBRELA_BENCH_WINDOW"); !name.isEmpty())
        qApp->installEventFilter(new WindowShown(name));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watch)
