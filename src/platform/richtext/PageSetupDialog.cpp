/*
 * Shows a page layout in number boxes of the chosen unit and gives the edited layout back in
 * millimetres. The paper and orientation lists only fill in the width and height boxes; the result
 * is read from the boxes, never from the lists. Closing after acceptance first checks that the
 * margins leave room for text, while a cancelled dialog returns the layout it was given.
 */
#include "platform/richtext/PageSetupDialog.h"

#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>

using namespace forms;

namespace richtext {
namespace {

struct Paper {
    const char* name;
    QSizeF size;
};

// In millimetres and upright; choosePaper() turns them for landscape. The list on screen keeps
// this order, so its index is also the index here.
const Paper papers[] = {{"A4", {210, 297}}, {"A5", {148, 210}}, {"Carta", {215.9, 279.4}}, {"Legal", {215.9, 355.6}}};

}  // namespace

PageSetupDialog::PageSetupDialog(const PageLayout& layout, Unit unit, QWidget* parent)
    : Dialog("FPagina", tr("Configurar página"), parent), m_given(layout), m_unit(unit),
      m_paper(named("cbPapel", new QComboBox)), m_orientation(named("cbOrientacion", new QComboBox)),
      m_width(measure("eAncho", layout.paper.width())), m_height(measure("eAlto", layout.paper.height())),
      m_left(measure("eIzquierdo", layout.margins.left())), m_right(measure("eDerecho", layout.margins.right())),
      m_top(measure("eSuperior", layout.margins.top())), m_bottom(measure("eInferior", layout.margins.bottom())),
      m_header(measure("eCabecera", layout.header)), m_footer(measure("ePie", layout.footer))
{
    for (const Paper& paper : papers)
        m_paper->addItem(paper.name);
    m_paper->addItem(tr("Personalizado"));
    m_orientation->addItems({tr("Vertical"), tr("Horizontal")});
    const QSizeF portrait(std::min(layout.paper.width(), layout.paper.height()),
                          std::max(layout.paper.width(), layout.paper.height()));
    // Half a millimetre of tolerance absorbs the rounding of stored sizes: A4's 210 mm is kept as
    // 11906 twips and comes back as 210.009.
    const auto known = std::ranges::find_if(papers, [&](const Paper& paper) {
        return std::abs(paper.size.width() - portrait.width()) < 0.5 &&
               std::abs(paper.size.height() - portrait.height()) < 0.5;
    });
    // When no paper matches, the search ends at index 4, which is the custom entry added after the
    // four papers.
    m_paper->setCurrentIndex(int(known - std::begin(papers)));
    m_orientation->setCurrentIndex(layout.landscape() ? 1 : 0);
    // `activated` reports only the user's choices, so the indexes set above do not overwrite the
    // given measures.
    on(m_paper, &QComboBox::activated, this, [this] { choosePaper(); });
    on(m_orientation, &QComboBox::activated, this, [this] { choosePaper(); });

    const QString unitText = " " + symbolOf(unit);
    Column{
        Group{tr("Papel"), Grid{{tr("Tamaño"), m_paper, tr("Orientación"), m_orientation},
                                {tr("Ancho"), m_width, tr("Alto"), m_height}}},
        Group{tr("Márgenes"), Grid{{tr("Izquierdo"), m_left, tr("Derecho"), m_right},
                                   {tr("Superior"), m_top, tr("Inferior"), m_bottom}}},
        Group{tr("Cabecera y pie"),
              Grid{{tr("Cabecera desde el borde"), m_header, tr("Pie desde el borde"), m_footer}}},
        Buttons{acceptButton("sbAceptar", tr("Aceptar")), rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

QDoubleSpinBox* PageSetupDialog::measure(const QString& name, double millimetres)
{
    auto* box = named(name, new QDoubleSpinBox);
    // Decimals and range come before the value, because the box rounds and limits what it is
    // given: with the default range, 210 would be cut to 99.99. This also reads m_unit, which must
    // therefore be initialised before the boxes.
    box->setDecimals(decimalsOf(m_unit));
    box->setRange(0, fromMillimetres(1000, m_unit));
    box->setSuffix(" " + symbolOf(m_unit));
    box->setValue(fromMillimetres(millimetres, m_unit));
    return box;
}

void PageSetupDialog::choosePaper()
{
    const int paper = m_paper->currentIndex();
    QSizeF size = paper < int(std::size(papers))
                      ? papers[paper].size
                      : QSizeF(toMillimetres(m_width->value(), m_unit), toMillimetres(m_height->value(), m_unit));
    const bool landscape = m_orientation->currentIndex() == 1;
    // Sides are swapped only when they contradict the orientation: A4 set to horizontal becomes
    // 297 by 210. A custom size is taken from the boxes and turned the same way.
    if (landscape != (size.width() > size.height()))
        size.transpose();
    m_width->setValue(fromMillimetres(size.width(), m_unit));
    m_height->setValue(fromMillimetres(size.height(), m_unit));
}

PageLayout PageSetupDialog::layout() const
{
    // The given layout is returned untouched, without the rounding of a trip through the boxes.
    if (result() != Accepted)
        return m_given;
    const auto mm = [this](const QDoubleSpinBox* box) { return toMillimetres(box->value(), m_unit); };
    PageLayout layout;
    layout.paper = {mm(m_width), mm(m_height)};
    layout.margins = {mm(m_left), mm(m_top), mm(m_right), mm(m_bottom)};
    layout.header = mm(m_header);
    layout.footer = mm(m_footer);
    return layout;
}

bool PageSetupDialog::formCloseQuery()
{
    if (result() != Accepted)
        return true;
    const auto mm = [this](const QDoubleSpinBox* box) { return toMillimetres(box->value(), m_unit); };
    // At least two centimetres of text each way, and the header and footer inside the paper.
    const bool fits = mm(m_width) - mm(m_left) - mm(m_right) >= 20 && mm(m_height) - mm(m_top) - mm(m_bottom) >= 20 &&
                      mm(m_header) < mm(m_height) / 2 && mm(m_footer) < mm(m_height) / 2;
    if (!fits)
        QMessageBox::warning(this, tr("Configurar página"), tr("Los márgenes no dejan sitio para el texto."));
    return fits;
}

}  // namespace richtext
