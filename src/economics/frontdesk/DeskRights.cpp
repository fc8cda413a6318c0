#include "economics/frontdesk/DeskRights.h"

#include "core/security/FormSeguridad.h"
#include "core/security/ProtectedForm.h"

namespace frontdesk {

namespace {

const rights::ProtectedForm protection{"TFGestio_Economica",
                                       "Gestión integrada",
                                       {
                                           rights::control("dxBorrar", "Borrar cita"),
                                           rights::control("dxProcesoRapido", "Procesado rápido de visitas"),
                                           rights::control("ETractament", "Tratamiento"),
                                           rights::control("EUnidades", "Unidades"),
                                           rights::control("EPreuMutua", "Precio Mutua"),
                                           rights::control("EHonorarios", "Honorarios"),
                                           rights::control("sbNew", "Añadir tratamiento"),
                                           rights::control("CBFactura", "Factura"),
                                           rights::control("eNumFra", "Nº factura"),
                                           rights::control("sbCobro", "Efectuar cobro"),
                                           rights::control("sbImpFra", "Imprimir"),
                                           rights::control("sbSiFra", "Generar factura"),
                                           rights::control("sbNoFra", "Anular factura"),
                                           rights::control("sbAbono", "Fra. Rectificativa"),
                                           rights::control("sbKOAbono", "Anular Rectificativa"),
                                           rights::control("sbDevolucion", "Anular cobro"),
                                           rights::control("sbAnulaCobro", "Eliminar cobro"),
                                           rights::control("sbImpRec", "Imprimir recibo"),
                                           rights::control("sbDevol", "Reintegros"),
                                           rights::control("sbAcuenta", "Anticipos"),
                                           rights::control("sbFGlobal", "Facturación global"),
                                           rights::control("sbTSaldo", "Transferir Saldo"),
                                       }};

}  // namespace

const rights::ProtectedForm& deskProtection()
{
    return protection;
}

bool DeskRights::allows(const QString& component, const QString& property) const
{
    return m_rights == nullptr || m_rights->ValorPropiedad(component, property).compare("NO", Qt::CaseInsensitive) != 0;
}

}  // namespace frontdesk
