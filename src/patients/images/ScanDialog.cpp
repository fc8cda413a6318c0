#include "patients/images/ScanDialog.h"

#include "core/messages/Missatges.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Progress.h"
#include "platform/forms/Widgets.h"
#include "platform/imaging/Scanner.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>

using forms::grow;
using forms::stretch;

std::optional<QString> chooseScannerDialog(const QString& current, QWidget* parent)
{
    const std::vector<imaging::ScannerDevice> devices = imaging::scanners();
    if (devices.empty()) {
        Missatge(Msg::Attention, QObject::tr("Atención"), QObject::tr("No se ha encontrado ningún escáner."));
        return std::nullopt;
    }
    QStringList names;
    int chosen = 0;
    for (const imaging::ScannerDevice& device : devices) {
        if (device.name == current)
            chosen = int(names.size());
        names << device.description + " (" + device.name + ")";
    }
    QInputDialog dialog(parent);
    dialog.setObjectName("FSeleccionarEscaner");
    dialog.setWindowTitle(QObject::tr("Seleccionar escaner"));
    dialog.setLabelText(QObject::tr("Escáner"));
    dialog.setComboBoxItems(names);
    dialog.setTextValue(names[chosen]);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return devices[size_t(names.indexOf(dialog.textValue()))].name;
}

QImage scanDialog(const QString& device, QWidget* parent)
{
    TFEscaner dialog(device, parent);
    if (!dialog.run())
        return {};
    return dialog.scan();
}

namespace {

QDoubleSpinBox* millimetres(const QString& name, const QRectF& area, double value)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSuffix(" mm");
    box->setRange(std::min(area.left(), area.top()), std::max(area.right(), area.bottom()));
    box->setValue(value);
    return box;
}

}  // namespace

TFEscaner::TFEscaner(const QString& device, QWidget* parent)
    : Dialog("FEscaner", tr("Adquirir"), parent), m_device(device), m_mode(new QComboBox), m_resolution(new QComboBox)
{
    const imaging::ScannerOptions options = imaging::scannerOptions(device);
    m_mode->setObjectName("CBModo");
    m_mode->addItems(options.modes);
    m_mode->setCurrentText(options.mode);
    m_resolution->setObjectName("CBResolucion");
    for (const int dpi : options.resolutions)
        m_resolution->addItem(QString::number(dpi) + " ppp", dpi);
    m_resolution->setCurrentIndex(std::max(0, m_resolution->findData(options.resolution)));
    m_left = millimetres("eIzquierda", options.area, options.area.left());
    m_top = millimetres("eArriba", options.area, options.area.top());
    m_right = millimetres("eDerecha", options.area, options.area.right());
    m_bottom = millimetres("eAbajo", options.area, options.area.bottom());
    QWidget* area = forms::Group{tr("Área"), forms::Grid{{tr("Izquierda"), m_left, tr("Arriba"), m_top},
                                                         {tr("Derecha"), m_right, tr("Abajo"), m_bottom}}}
                        .toWidget();
    area->setVisible(!options.area.isEmpty());
    forms::Column{
        forms::Grid{{tr("Modo"), m_mode}, {tr("Resolución"), m_resolution}},
        area,
        forms::Buttons{forms::acceptButton("SBOk", tr("Adquirir")), forms::rejectButton("SBCancel", tr("Cancelar"))},
    }
        .attachTo(this);
}

QImage TFEscaner::scan()
{
    forms::Progress progress(tr("Adquiriendo la imagen..."), 100);
    int shown = 0;
    QRectF area(QPointF(m_left->value(), m_top->value()), QPointF(m_right->value(), m_bottom->value()));
    if (!m_left->isVisibleTo(this))
        area = {};
    return imaging::scan(m_device, {m_mode->currentText(), m_resolution->currentData().toInt(), area.normalized()},
                         [&](int percent) {
                             bool going = true;
                             while (shown < percent && going) {
                                 going = progress.advance();
                                 ++shown;
                             }
                             return going;
                         });
}
