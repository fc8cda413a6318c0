#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

/// A foot switch on a serial port, seen only through its DSR line.
namespace imaging {

/// The modem lines of a serial port. Tests give a double: a pseudo-terminal has no such lines.
class ModemLines {
public:
    virtual ~ModemLines() = default;
    /// Whether the switch holds DSR on now; false while the port is not open.
    virtual bool dataSetReady() = 0;
};

/// The port at 9600 8N1, with RTS held and DTR on. A port that cannot be opened never reports DSR.
std::unique_ptr<ModemLines> openSerialLines(const QString& port);

/// Where the capture window finds its port; tests put a double in its place.
inline std::function<std::unique_ptr<ModemLines>(const QString& port)> openModemLines = openSerialLines;

/// Looks at DSR every 100 ms, and tells each tick that finds it on: held down, it presses again on every tick.
class FootSwitch : public QObject {
    Q_OBJECT

public:
    explicit FootSwitch(std::unique_ptr<ModemLines> lines, QObject* parent = nullptr);
    ~FootSwitch() override;

    static constexpr int Interval = 100;

signals:
    void pressed();

private:
    void tick();

    std::unique_ptr<ModemLines> m_lines;
    QTimer m_timer;
};

}  // namespace imaging
