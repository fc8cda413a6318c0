#pragma once

#include "questionnaires/items/Data.h"
#include "questionnaires/items/Item.h"

#include <QComboBox>
#include <QGroupBox>

class QButtonGroup;
class QGridLayout;

namespace questionnaires {

/// A drop-down list. `Opciones` names an option list of the database: a master list offers its master options, a
/// detail list the details of the master option chosen in the master list of the same name.
class ListaDesplegable : public QComboBox, public Item {
    Q_OBJECT

public:
    explicit ListaDesplegable(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("ListaDesplegable"); }
    const std::vector<ItemProperty>& properties() const override;
    /// Takes the option list's name again from its key, which may have been renamed.
    void Loaded() override;

    QStringList Items() const;
    void setItems(const QStringList& items);
    void setText(const QString& text) { setCurrentText(text); }

    TRolCombo TipoCombo = TRolCombo::Maestro;
    const QString& Opciones() const { return m_opciones; }
    /// Keeps the name even when this database has no list of that name (a questionnaire from another clinic): the
    /// list then offers its own items until one exists.
    void setOpciones(const QString& name);
    /// The key of the option list, -1 when the database has none of that name.
    int IdRelacion() const { return m_idRelacion; }

    /// The master option shown, for filling the detail lists: -1 for a detail list, without an option list or
    /// connection, without a choice or when the list has no such option.
    int IdOpcionMaestra() const;

private:
    QString m_opciones;
    int m_idRelacion = -1;
};

/// A group of mutually exclusive options.
class GrupoOpciones : public QGroupBox, public Item {
    Q_OBJECT

public:
    explicit GrupoOpciones(const ItemContext& context, QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString className() const override { return QStringLiteral("GrupoOpciones"); }
    const std::vector<ItemProperty>& properties() const override;

    const QStringList& Items() const { return m_items; }
    void setItems(const QStringList& items);
    /// -1 when none is chosen.
    int ItemIndex() const;
    void setItemIndex(int index);

signals:
    void optionClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QStringList m_items;
    QButtonGroup* m_buttons;
    QGridLayout* m_grid;
};

}  // namespace questionnaires
