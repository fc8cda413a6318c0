/*
 * Runs a catalogue page inside a dialog: the page closes the dialog when its entry ends and leaves
 * the new key in the dialog's Tag property, which becomes the return value.
 */
#include "admin/catalogues/UAltasVarias.h"

#include "admin/catalogues/frTaulesConcepFra.h"
#include "platform/base/Error.h"
#include "platform/forms/Layout.h"

TFAltasVarias::TFAltasVarias(QWidget* parent)
    : Dialog("FAltasVarias", tr("Altas directas conceptos manuales facturas"), parent)
{
    resize(720, 460);
}

int TFAltasVarias::Mostrar()
{
    if (Tipus != "CONCEPFRA")
        throw Error(tr("No se pueden dar de alta registros de %1.").arg(Tipus));
    // Closing the window without finishing the entry leaves this 0, so the caller gets no key.
    setProperty("Tag", 0);
    auto* concepts = new TfrTsConcepFra;
    forms::Column{forms::grow(concepts)}.attachTo(this);
    concepts->table.open();
    concepts->AltaDirecta(this);
    exec();
    return property("Tag").toInt();
}
