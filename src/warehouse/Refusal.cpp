#include "warehouse/Refusal.h"

#include "core/messages/Missatges.h"

#include <QCoreApplication>

#include <algorithm>

namespace warehouse {

namespace {

/// How a reason is worded: by a message of the catalogue, or else by a text of its own.
struct Wording {
    Refusal::Reason reason;
    int message = 0;
    const char* text = nullptr;
};

using enum Refusal::Reason;

constexpr Wording wordings[] = {
    {Changed, 0, QT_TRANSLATE_NOOP("Refusal", "Otro usuario ha modificado o eliminado este registro")},
    {NoLaboratory, 2102},
    {NoReceptionDate, 2055},
    {LineSettled, 2159},
    {JobReceived, 2175},
    {JobCancelled, 0, QT_TRANSLATE_NOOP("Refusal", "El envío está cancelado")},
    {WrongSituation, 0, QT_TRANSLATE_NOOP("Refusal", "La situación del pedido no lo permite")},
    {AbovePending, 0, QT_TRANSLATE_NOOP("Refusal", "Las unidades superan las pendientes de la línea %1")},
    {AlreadyReversed, 0, QT_TRANSLATE_NOOP("Refusal", "Este movimiento ya ha sido anulado o es una anulación")},
    {NothingMarked, 0, QT_TRANSLATE_NOOP("Refusal", "No hay ninguna línea marcada")},
    {NoArticle, 0, QT_TRANSLATE_NOOP("Refusal", "Debes seleccionar un artículo")},
    {NoWarehouse, 0, QT_TRANSLATE_NOOP("Refusal", "Debes seleccionar un almacén")},
};

QString textOf(Refusal::Reason reason, const QString& detail)
{
    const Wording& wording = *std::ranges::find(wordings, reason, &Wording::reason);
    const QString text = wording.text ? QCoreApplication::translate("Refusal", wording.text) : strmsg(wording.message);
    return text.contains("%1") ? text.arg(detail) : text;
}

}  // namespace

Refusal::Refusal(Reason reason, const QString& detail) : Error(textOf(reason, detail)), m_reason(reason) {}

void Refusal::show() const
{
    Missatge(Msg::NotAllowed, strmsgt(1), message());
}

bool attempt(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const Refusal& refusal) {
        refusal.show();
        return false;
    }
}

}  // namespace warehouse
