#include "patients/images/Dialogs.h"

#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/imaging/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

using forms::grow;
using forms::stretch;

namespace {

constexpr int PreviewSide = 240;

QImage small(const QImage& picture)
{
    return picture.isNull() ? picture
                            : picture.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QLabel* previewLabel()
{
    auto* label = new QLabel;
    label->setObjectName("Preview");
    label->setMinimumSize(PreviewSide, PreviewSide);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QSlider* slider(const QString& name, int minimum, int maximum, int value = 0)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setMinimumWidth(200);
    return s;
}

forms::Item okCancel()
{
    return forms::Buttons{forms::acceptButton("SBOk", QObject::tr("Aceptar")),
                          forms::rejectButton("SBCancel", QObject::tr("Cancelar"))};
}

}  // namespace

TfResize::TfResize(const QString& title, QSize size, bool withFilter, QWidget* parent)
    : Dialog("fResize", title, parent), m_start(size), m_width(new QLineEdit(QString::number(size.width()))),
      m_height(new QLineEdit(QString::number(size.height()))), m_aspect(new QCheckBox("Aspect ratio")),
      m_filter(new QComboBox)
{
    m_width->setObjectName("eAncho");
    m_height->setObjectName("eAlto");
    m_aspect->setObjectName("CBAspect");
    m_aspect->setChecked(true);
    m_filter->setObjectName("CBFiltro");
    m_filter->addItems(imaging::filterNames());
    QWidget* filterRow = forms::Row{tr("Filtro"), grow(m_filter)}.toWidget();
    filterRow->setVisible(withFilter);
    forms::Column{
        forms::Grid{{tr("Ancho (pixels)"), m_width}, {tr("Alto (pixels)"), m_height}},
        m_aspect,
        filterRow,
        okCancel(),
    }
        .attachTo(this);
    connect(m_width, &QLineEdit::textEdited, this, [this] { follow(true); });
    connect(m_height, &QLineEdit::textEdited, this, [this] { follow(false); });
}

void TfResize::follow(bool fromWidth)
{
    if (!m_aspect->isChecked() || m_start.isEmpty())
        return;
    const QSize typed = chosen();
    if (fromWidth)
        m_height->setText(
            QString::number(imaging::roundHalfEven(qint64(typed.width()) * m_start.height(), m_start.width())));
    else
        m_width->setText(
            QString::number(imaging::roundHalfEven(qint64(typed.height()) * m_start.width(), m_start.height())));
}

QSize TfResize::chosen() const
{
    return {m_width->text().trimmed().toInt(), m_height->text().trimmed().toInt()};
}

imaging::Filter TfResize::filter() const
{
    return imaging::Filter(m_filter->currentIndex());
}

TfRotate::TfRotate(const QImage& picture, QWidget* parent)
    : Dialog("fRotate", tr("Previo Girar"), parent), m_small(small(picture)), m_angle(new QSpinBox),
      m_antialias(new QCheckBox(tr("Antialisar"))), m_preview(previewLabel())
{
    m_angle->setObjectName("eAngulo");
    m_angle->setRange(-359, 359);
    m_antialias->setObjectName("CBAntialias");
    m_antialias->setChecked(true);
    forms::Column{
        forms::Row{tr("Angulo:"), m_angle, m_antialias, stretch()},
        m_preview,
        okCancel(),
    }
        .attachTo(this);
    connect(m_angle, &QSpinBox::valueChanged, this, [this] { preview(); });
    connect(m_antialias, &QCheckBox::toggled, this, [this] { preview(); });
    preview();
}

void TfRotate::preview()
{
    const QImage turned = imaging::rotate(m_small, angle(), antialias());
    m_preview->setPixmap(QPixmap::fromImage(small(turned)));
}

int TfRotate::angle() const
{
    return m_angle->value();
}

bool TfRotate::antialias() const
{
    return m_antialias->isChecked();
}

TfColours::TfColours(const QImage& picture, QWidget* parent)
    : Dialog("fColores", tr("Ajustar colores"), parent), m_small(small(picture)),
      m_brightness(slider("TBBrillo", -255, 255)), m_contrast(slider("TBContraste", -100, 100)),
      m_hue(slider("TBTono", -180, 180)), m_saturation(slider("TBSaturacion", -100, 100)),
      m_gamma(slider("TBGamma", 10, 500, 100)), m_preview(previewLabel())
{
    forms::Column{
        forms::Row{
            forms::Grid{{tr("Brillo"), m_brightness},
                        {tr("Contraste"), m_contrast},
                        {tr("Tono"), m_hue},
                        {tr("Saturación"), m_saturation},
                        {tr("Gamma"), m_gamma}},
            m_preview,
        },
        okCancel(),
    }
        .attachTo(this);
    for (QSlider* s : {m_brightness, m_contrast, m_hue, m_saturation, m_gamma})
        connect(s, &QSlider::valueChanged, this, [this] { preview(); });
    preview();
}

imaging::ColourAdjustment TfColours::adjustment() const
{
    return {m_brightness->value(), m_contrast->value(), m_hue->value(), m_saturation->value(),
            m_gamma->value() / 100.0};
}

void TfColours::preview()
{
    m_preview->setPixmap(QPixmap::fromImage(imaging::adjustColours(m_small, adjustment())));
}

TfEffects::TfEffects(const QImage& picture, QWidget* parent)
    : Dialog("fEfectos", tr("Efectos"), parent), m_small(small(picture)), m_effect(new QComboBox),
      m_preview(previewLabel())
{
    m_effect->setObjectName("CBEfecto");
    for (const QString& name : imaging::effectNames())
        m_effect->addItem(tr(name.toUtf8()));
    forms::Column{
        forms::Row{forms::Column{tr("Efecto"), m_effect, stretch()}, m_preview},
        okCancel(),
    }
        .attachTo(this);
    connect(m_effect, &QComboBox::currentIndexChanged, this, [this] { preview(); });
    preview();
}

imaging::Effect TfEffects::effect() const
{
    return imaging::Effect(m_effect->currentIndex());
}

void TfEffects::preview()
{
    m_preview->setPixmap(QPixmap::fromImage(imaging::applyEffect(m_small, effect())));
}

TfConvBW::TfConvBW(QWidget* parent)
    : Dialog("fConvBW", tr("Convertir a Blanco/Negro"), parent), m_threshold(new QRadioButton(tr("B/N"))),
      m_value(new QSpinBox), m_auto(new QCheckBox(tr("Auto")))
{
    auto* dither = new QRadioButton(tr("Grises"));
    m_threshold->setObjectName("RBBN");
    dither->setObjectName("RBGrises");
    m_threshold->setChecked(true);
    m_value->setObjectName("eValor");
    m_value->setRange(0, 255);
    m_value->setValue(128);
    m_auto->setObjectName("CBAuto");
    auto* parameters = new QWidget;
    forms::Group{tr(" Parametos B/N  "), forms::Row{tr(" Valor  B/N"), m_value, m_auto}}.attachTo(parameters, 0);
    forms::Column{
        forms::Group{tr(" Tono "), forms::Row{m_threshold, dither}},
        parameters,
        okCancel(),
    }
        .attachTo(this);
    connect(m_threshold, &QRadioButton::toggled, parameters, &QWidget::setEnabled);
    connect(m_auto, &QCheckBox::toggled, m_value, [this](bool automatic) { m_value->setEnabled(!automatic); });
}

QImage TfConvBW::convert(const QImage& picture) const
{
    if (!m_threshold->isChecked())
        return imaging::dithered(picture);
    return imaging::blackAndWhite(picture, m_auto->isChecked() ? -1 : m_value->value());
}

class TfHistogram::Chart : public QWidget {
public:
    explicit Chart(const QImage& picture)
    {
        const QImage source = picture.convertToFormat(QImage::Format_RGB32);
        for (auto& channel : m_counts)
            channel.fill(0);
        for (int y = 0; y < source.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                ++m_counts[0][qGray(line[x])];
                ++m_counts[1][qRed(line[x])];
                ++m_counts[2][qGreen(line[x])];
                ++m_counts[3][qBlue(line[x])];
            }
        }
        setMinimumSize(300, 180);
    }

    int channel = 0;
    bool lines = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const auto& counts = m_counts[size_t(channel)];
        const qint64 highest = std::max<qint64>(1, *std::ranges::max_element(counts));
        const QColor colours[] = {Qt::darkGray, Qt::red, Qt::darkGreen, Qt::blue};
        painter.setPen(colours[channel]);
        QPointF previous;
        for (int v = 0; v < 256; ++v) {
            const double x = v * (width() - 1) / 255.0;
            const double y = height() - 1 - double(counts[size_t(v)]) * (height() - 1) / highest;
            if (lines && v > 0)
                painter.drawLine(previous, {x, y});
            else if (!lines)
                painter.drawLine(QPointF(x, height() - 1), {x, y});
            previous = {x, y};
        }
    }

private:
    std::array<std::array<qint64, 256>, 4> m_counts;
};

TfHistogram::TfHistogram(const QImage& picture, QWidget* parent)
    : Dialog("fHistogram", tr("Histograma"), parent), m_chart(new Chart(picture))
{
    auto* channel = new QComboBox;
    channel->setObjectName("CBCanal");
    channel->addItems({"RGB (Gray)", "Red", "Green", "Blue"});
    auto* style = new QComboBox;
    style->setObjectName("CBEstilo");
    style->addItems({"Bars", "Lines"});
    forms::Column{
        forms::Row{tr("Canal:"), channel, tr("Estilo:"), style, stretch()},
        grow(m_chart),
        forms::Buttons{forms::rejectButton("SBCerrar", tr("&Cerrar"))},
    }
        .attachTo(this);
    connect(channel, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_chart->channel = index;
        m_chart->update();
    });
    connect(style, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_chart->lines = index == 1;
        m_chart->update();
    });
}

TfZProp::TfZProp(imaging::Filter filter, bool delayed, QWidget* parent)
    : Dialog("fZProp", tr("Propiedades del Zoom"), parent), m_filter(new QComboBox),
      m_delayed(new QCheckBox(tr("Retardar Filtro")))
{
    m_filter->setObjectName("CBFiltro");
    m_filter->addItems(imaging::filterNames());
    m_filter->setCurrentIndex(int(filter));
    m_delayed->setObjectName("CBRetardar");
    m_delayed->setChecked(delayed);
    forms::Column{
        forms::Row{tr("Filtero Zoom"), grow(m_filter)},
        m_delayed,
        okCancel(),
    }
        .attachTo(this);
}

imaging::Filter TfZProp::filter() const
{
    return imaging::Filter(m_filter->currentIndex());
}

bool TfZProp::delayed() const
{
    return m_delayed->isChecked();
}
