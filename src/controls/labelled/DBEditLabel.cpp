/*
 * Ties AidedEdit to a dataset field through a TRoundDBEdit, and can add a locked edit that
 * describes the code in the field. The date and calculator labels only preset the options.
 */
#include "controls/labelled/DBEditLabel.h"

// The editor is made inside the base's arguments, so Dbedit gets it back through focusProxy().
TDBEditLabel::TDBEditLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                           const controls::EditOptions& options)
    : AidedEdit(name, caption, new TRoundDBEdit({}, set, field), options),
      Dbedit(static_cast<TRoundDBEdit*>(focusProxy()))
{
    Dbedit->limitLength(options.MaxLength);
    Dbedit->setFormat(!options.format.isEmpty() ? options.format
                      : options.O_Calendari     ? "dd/mm/yyyy"
                      : options.O_Calculadora   ? controls::numberFormat(options.O_Decimals)
                                                : QString());
    if (options.O_Esc_Cancela)
        cancelWithEscape(Dbedit);
    // The field's own refusals then name it as the user sees it.
    if (data::Field& bound = set.field(field); bound.label.isEmpty())
        bound.label = caption;
}

void TDBEditLabel::describeFrom(data::DataSet& descriptions, const QString& field)
{
    auto* description = new TRoundEdit;
    description->setLocked(true);
    addEditor(description);
    // The QPointer turns null if `descriptions` is destroyed first, and the text is then blank.
    const auto describe = [=, this, source = QPointer(&descriptions)] {
        const controls::FieldLink& link = Dbedit->link();
        // While typed text is pending, the link's value is still the old code, whose description
        // would be wrong.
        const bool known = source && source->isOpen() && !link.isPending();
        const int row = known ? source->find({{link.fieldName(), link.value()}}, data::Match::AnyCase) : -1;
        description->setText(row < 0 ? QString() : source->at(row).text(field));
    };
    OnChange.add(this, describe);
    // Covers a code that is no longer pending although the text did not change.
    OnExit.add(this, describe);
    describe();
}

TDBDtLabel::TDBDtLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field)
    : TDBEditLabel(name, caption, set, field, {.O_Calendari = true})
{
}

TDBCalcLabel::TDBCalcLabel(const QString& name, const QString& caption, data::DataSet& set, const QString& field,
                           int decimals)
    : TDBEditLabel(name, caption, set, field, {.O_Calculadora = true, .O_Decimals = decimals})
{
}
