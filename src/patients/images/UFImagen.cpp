#include "patients/images/UFImagen.h"

#include "platform/forms/Layout.h"
#include "platform/imaging/PictureView.h"
#include "platform/imaging/Processing.h"

#include <QCheckBox>
#include <QSlider>

using forms::grow;
using forms::stretch;

namespace {

QSlider* slider(const QString& name, int minimum, int maximum, int step)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setSingleStep(step);
    s->setPageStep(step);
    s->setMinimumWidth(140);
    return s;
}

}  // namespace

TFImagen::TFImagen(const QString& caption, const QImage& image)
    : Form("FImagen", tr("Visor imagenes")), m_view(new imaging::PictureView), m_zoom(slider("TBZoom", 0, 1000, 50)),
      m_contrast(slider("TBContrast", 0, 100, 5)), m_brightness(slider("TBBrillo", -255, 255, 5)),
      m_fit(new QCheckBox(tr("Ajustar")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(caption);
    resize(900, 680);
    m_view->setObjectName("VistaImatge");
    m_view->setImage(image);
    m_fit->setObjectName("CBAjustar");
    m_fit->setChecked(true);
    m_zoom->setEnabled(false);
    forms::Column{
        forms::Row{tr("Zoom"), m_zoom, tr("Contraste"), m_contrast, tr("Brillo"), m_brightness, m_fit, stretch()},
        grow(m_view),
    }
        .attachTo(this);
    forms::on(m_view, &imaging::PictureView::zoomChanged, this, [this](double zoom) {
        const QSignalBlocker quiet(m_zoom);
        m_zoom->setValue(int(std::lround(zoom)));
    });
    forms::on(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        if (!m_fit->isChecked())
            m_view->setZoom(std::max(1, value));
    });
    forms::on(m_contrast, &QSlider::valueChanged, this, [this] { showAdjusted(); });
    forms::on(m_brightness, &QSlider::valueChanged, this, [this] { showAdjusted(); });
    forms::on(m_fit, &QCheckBox::toggled, this, [this](bool fitted) {
        m_zoom->setEnabled(!fitted);
        if (fitted)
            m_view->setFitted(true);
        else
            m_view->setZoom(std::max(1, m_zoom->value()));
    });
}

void TFImagen::showAdjusted()
{
    m_view->setShown(imaging::adjustColours(m_view->image(),
                                            {.brightness = m_brightness->value(), .contrast = m_contrast->value()}));
}
