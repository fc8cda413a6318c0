#include "platform/imaging/FootSwitch.h"

#include <QSerialPort>

namespace imaging {

namespace {

class SerialLines : public ModemLines {
public:
    explicit SerialLines(const QString& name)
    {
        m_port.setPortName(name);
        m_port.setBaudRate(QSerialPort::Baud9600);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setParity(QSerialPort::NoParity);
        m_port.setStopBits(QSerialPort::OneStop);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        m_port.setReadBufferSize(2048);
        // Absent or in use: nothing is said, and the switch never presses.
        if (m_port.open(QIODevice::ReadWrite)) {
            m_port.setRequestToSend(true);
            m_port.setDataTerminalReady(true);
        }
    }

    bool dataSetReady() override
    {
        return m_port.isOpen() && (m_port.pinoutSignals() & QSerialPort::DataSetReadySignal);
    }

private:
    QSerialPort m_port;
};

}  // namespace

std::unique_ptr<ModemLines> openSerialLines(const QString& port)
{
    return std::make_unique<SerialLines>(port);
}

FootSwitch::FootSwitch(std::unique_ptr<ModemLines> lines, QObject* parent) : QObject(parent), m_lines(std::move(lines))
{
    m_timer.setInterval(Interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer.start();
}

FootSwitch::~FootSwitch() = default;

void FootSwitch::tick()
{
    if (!m_lines || !m_lines->dataSetReady())
        return;
    // Stopped while the still is stored, so that two never overlap.
    m_timer.stop();
    emit pressed();
    m_timer.start();
}

}  // namespace imaging
