/*
 * Edits the two line colours and widths stored in this machine's row. Mostrar loads them into the
 * fields and controls and then runs the dialog; choose changes a colour in memory and on its
 * swatch; save writes all four values in one update and accepts. Until save runs, nothing is
 * written, so cancelling needs no undoing.
 */
#include "chart/perio/UColores.h"

#include "chart/perio/PerioCharts.h"
#include "core/routines/System.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Theme.h"
#include "platform/forms/Widgets.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using namespace forms;

namespace {

/// A colour that a double click, or the space bar, offers to change.
class ColourSwatch : public QToolButton {
protected:
    // The base class is not called, so a single click never emits clicked. Focus is set by hand
    // because a tool button does not take it from the mouse by default, and the space bar needs
    // it.
    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus(Qt::MouseFocusReason);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    // click() emits the same clicked signal as the space bar, so one connection serves both.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        event->accept();
        click();
    }
};

void paintSwatch(QToolButton* swatch, const QColor& colour)
{
    swatch->setStyleSheet(
        QString("QToolButton { background: %1; border: 1px solid #6a7380; border-radius: 2px; }").arg(colour.name()));
}

}  // namespace

TFColores::TFColores(QWidget* parent)
    : Dialog("FColores", tr("Selección de colores"), parent), m_gumSwatch(named("PColorEncia", new ColourSwatch)),
      m_boneSwatch(named("PColorHueso", new ColourSwatch)), m_gumWidth(named("EE", new QLineEdit)),
      m_boneWidth(named("EH", new QLineEdit))
{
    for (QToolButton* swatch : {m_gumSwatch, m_boneSwatch}) {
        swatch->setFixedSize(47, 19);
        swatch->setToolTip(tr("Doble click para cambiar el color"));
    }
    for (QLineEdit* width : {m_gumWidth, m_boneWidth})
        width->setMaximumWidth(charactersWide(width, 5));
    // The colour field goes by reference, so choose updates the very member that save later
    // writes.
    on(m_gumSwatch, &QToolButton::clicked, this, [this] { choose(m_gumSwatch, m_gum); });
    on(m_boneSwatch, &QToolButton::clicked, this, [this] { choose(m_boneSwatch, m_bone); });
    Column{
        Grid{{label(tr("Color encia")), m_gumSwatch, label(tr("Ancho de linea")), m_gumWidth},
             {label(tr("Color hueso")), m_boneSwatch, label(tr("Ancho de linea")), m_boneWidth}},
        Buttons{acceptButton("BitBtn1", tr("Grabar"), [this] { save(); }), rejectButton("BitBtn2", tr("Cancelar"))},
    }
        .attachTo(this);
}

bool TFColores::Mostrar()
{
    const db::Row row = DMArxius.FIBDades().selectRow(
        "select color_encia, ancho_encia, color_hueso, ancho_hueso from parametres_maquina where maquina = :machine",
        {{"machine", NomMaquina()}});
    // Columns are read by position: colours at 0 and 2, widths at 1 and 3. Changing the order of
    // the select list means changing these indexes too.
    m_gum = chart::fromStoredColour(row[0].toInt());
    m_bone = chart::fromStoredColour(row[2].toInt());
    paintSwatch(m_gumSwatch, m_gum);
    paintSwatch(m_boneSwatch, m_bone);
    m_gumWidth->setText(row[1].toString());
    m_boneWidth->setText(row[3].toString());
    return run();
}

void TFColores::choose(QToolButton* swatch, QColor& colour)
{
    const QColor chosen = QColorDialog::getColor(colour, this, windowTitle());
    // Cancelling the colour dialog returns an invalid colour; the old one then stays.
    if (!chosen.isValid())
        return;
    colour = chosen;
    paintSwatch(swatch, colour);
}

void TFColores::save()
{
    bool gumOk = false;
    bool boneOk = false;
    const int gumWidth = m_gumWidth->text().trimmed().toInt(&gumOk);
    const int boneWidth = m_boneWidth->text().trimmed().toInt(&boneOk);
    // Both widths are checked before the update, so a bad one leaves the row untouched and the
    // dialog unaccepted. " 3 " is trimmed and passes; "2.5" and an empty text fail.
    if (!gumOk || !boneOk)
        throw Error(tr("El ancho de línea debe ser un número entero"));
    DMArxius.FIBDades().execute(
        "update parametres_maquina set color_encia = :gum, ancho_encia = :gum_width, color_hueso = :bone, "
        "ancho_hueso = :bone_width where maquina = :machine",
        {{"gum", chart::toStoredColour(m_gum)},
         {"gum_width", gumWidth},
         {"bone", chart::toStoredColour(m_bone)},
         {"bone_width", boneWidth},
         {"machine", NomMaquina()}});
    accept();
}
