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
};

QString textOf(Refusal::Reason reason)
{
    const Wording& wording = *std::ranges::find(wordings, reason, &Wording::reason);
    return wording.text ? QCoreApplication::translate("Refusal", wording.text) : strmsg(wording.message);
}

}  // namespace

Refusal::Refusal(Reason reason) : Error(textOf(reason)), m_reason(reason) {}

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
