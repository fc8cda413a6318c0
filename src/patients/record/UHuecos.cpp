/*
 * Fills a grid with the free numbers of one counter and returns the one the user picks. Mostrar()
 * installs the stored statement for the counter and then calls list(), which binds the parameters
 * and opens it; changing the amount or the end of the range opens it again. Serie and Exercici are
 * read as parameters, so a caller that needs them sets them before Mostrar().
 */
#include "patients/record/UHuecos.h"

#include "controls/grid/DadesGrid.h"
#include "core/routines/Text.h"
#include "core/session/Storage.h"
#include "core/session/UDMArxius.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

using namespace forms;

TFHuecos::TFHuecos(QWidget* parent)
    : Dialog("FHuecos", tr("Números libres"), parent), m_numbers(DMArxius.FIBDades()), m_title(heading({}, "lbTitol")),
      m_first(named("rbPrimers", new QRadioButton(tr("primeros")))), m_count(named("seRegistres", new QSpinBox)),
      m_grid(new TDadesGrid("gNumeros", &m_numbers, {{"REGISTRE", tr("Números libres")}}))
{
    m_first->setChecked(true);
    m_count->setRange(10, 9950);
    m_count->setSingleStep(50);
    // The amount changes only in steps, 10, 60, 110 and so on. Typing would run the query again at
    // each digit.
    m_count->findChild<QLineEdit*>()->setReadOnly(true);
    Column{
        m_title,
        Row{m_count, m_first, named("rbUltims", new QRadioButton(tr("últimos"))), stretch()},
        grow(m_grid),
        Buttons{acceptButton("sbAceptar", tr("Aceptar")), rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
    resize(300, 400);
    m_grid->setFocus();

    // Connected after the initial values are set, since those changes would otherwise call list()
    // before there is a statement. The two radio buttons exclude each other, so watching one is
    // enough.
    on(m_first, &QRadioButton::toggled, this, [this] { list(); });
    on(m_count, &QSpinBox::valueChanged, this, [this] { list(); });
    m_grid->OnDblClick.add(this, [this] { accept(); });
}

int TFHuecos::Mostrar(const QString& kind)
{
    const QMap<QString, QString> numberedBySeries{
        {"FACTURA", tr("FACTURA")}, {"FACTURA_M", tr("FRA. MUTUA")}, {"ABONAMENTS", tr("ABONOS")}};
    m_title->setText(tr("Números de ") + numberedBySeries.value(kind, kind));
    if (numberedBySeries.contains(kind)) {
        const QString title = tr("Números libres") + tr(" Serie ") + OmpleZeros(Serie, 2);
        m_grid->changeColumn("REGISTRE", [&](GridColumn& column) { column.title = title; });
    }
    // FACTURA is the one kind whose statement is stored under another name.
    m_numbers.setSelect(
        core::storedStatement(m_numbers.connection(), "HUECOS", kind == "FACTURA" ? "FACTURA_P" : kind));
    list();
    return run() ? m_numbers["REGISTRE"].toInt() : 0;
}

void TFHuecos::list()
{
    m_numbers.open({{"registros", m_count->value()},
                    {"ordre", m_first->isChecked() ? "ASC" : "DESC"},
                    {"serie", Serie},
                    {"exercici", Exercici}});
}
