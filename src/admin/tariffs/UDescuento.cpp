#include "admin/tariffs/UDescuento.h"

#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/base/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QLineEdit>

using namespace forms;

TFDescuento::TFDescuento(int tariff, int period, QWidget* parent)
    : Dialog("FDescuento", tr("Aplicar descuento"), parent), m_tariff(tariff), m_period(period),
      m_percentage(new QLineEdit)
{
    m_percentage->setObjectName("ePercentatge");
    m_percentage->setMaximumWidth(80);
    m_percentage->setAlignment(Qt::AlignRight);
    Column{
        Row{label(tr("Aplicar un descuento del")), m_percentage, label("%"), stretch()},
        label(tr("sobre los precios de los tratamientos de esta tarifa")),
        Buttons{acceptButton("sbAceptar", tr("Aceptar"), [this] { apply(); }),
                rejectButton("sbCancelar", tr("Cancelar"))},
    }
        .attachTo(this);
}

/// A discount is a number up to 100; anything else leaves the dialog open.
void TFDescuento::apply()
{
    const std::optional<Decimal> discount = Decimal::parse(m_percentage->text().trimmed());
    if (!discount || *discount > Decimal(100)) {
        Missatge(Msg::NotAllowed, {}, strmsg(2039));
        m_percentage->setFocus();
        return;
    }
    if (!PreguntaNum(178))
        return;
    DMArxius.FIBDades().execute("execute procedure aplica_descuento(:tarifa, :descuento, :periode)",
                                {{"tarifa", m_tariff}, {"descuento", *discount}, {"periode", m_period}});
    accept();
}
