#pragma once

#include "platform/data/DataSet.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

/// The buttons of the navigator bars.
enum TBBNavigateBtn {
    nePrimer,
    neAnterior,
    neProper,
    neUltim,
    neInsertar,
    neEditar,
    neEsborrar,
    neRefrescar,
    neCercar,
    neImprimir,
    neFiltrar,  ///< prints the screen
    neSortir,
    neGravar,
    neCancelar,
    // Only the vertical bars have these.
    nvEspecial,
    nvUp,
    nvDown
};

// The vertical bars' names for the buttons that they share.
inline constexpr TBBNavigateBtn nvAnterior = neAnterior, nvProper = neProper, nvInsertar = neInsertar,
                                nvEditar = neEditar, nvEsborrar = neEsborrar, nvCercar = neCercar, nvGravar = neGravar,
                                nvCancelar = neCancelar;

using TButtonSet = QList<TBBNavigateBtn>;

namespace controls {

/// A bar of buttons that drives a dataset. A button whose work is the window's (search, print, special, up, down) is
/// there only when its handler is set. Each is named as its enumerator: "neGravar", "nvInsertar".
class Navigator : public QWidget {
    Q_OBJECT

public:
    /// Does what a click on the button does. Failures reach the caller.
    void BtnClick(TBBNavigateBtn which);

    data::DataSet* dataSet() const { return m_set; }
    void setDataSet(data::DataSet& set);
    /// The buttons that may be enabled; all at first.
    void setButtonsActius(const TButtonSet& buttons);
    void setButtonsVisibles(const TButtonSet& buttons);
    /// Null when the bar has no such button.
    QToolButton* button(TBBNavigateBtn which) const { return m_buttons.value(which); }
    /// A button of the window's own after the others.
    QToolButton* addBotonAdicional(const QString& name, const QString& text, const QString& icon,
                                   std::function<void()> handler);
    /// A bar, or any control, that is disabled while this bar's record is being edited.
    void setNavegadorAsociat(QWidget* other);
    void setNouEstil(bool newLook);
    /// Enables and shows the buttons anew; needed only when a handler is set after the bar is shown.
    void updateButtons();

    /// Gets the focus when inserting or editing.
    QPointer<QWidget> EditControl;
    QString DelCaption;
    QString DelMessage = tr("¿Desea borrar el registro?");
    bool ConfirmDelete = true;
    bool RefreshOnPost = true;

    /// False cancels the button's action.
    std::function<bool(TBBNavigateBtn)> OnBeforeBtnClick;
    std::function<void(TBBNavigateBtn)> OnAfterBtnClick;
    std::function<void()> OnClickCercar, OnClickImprimir, OnClickBotonAdicional, OnClickBotonSubir, OnClickBotonBajar;

protected:
    /// In `buttons`, a repeated one stands for a gap after it.
    Navigator(const QString& name, data::DataSet& set, Qt::Orientation orientation, const TButtonSet& buttons);

    virtual void perform(TBBNavigateBtn which);
    virtual void insertRecord() { m_set->append(); }
    /// The record was saved or deleted.
    virtual void recordWritten(TBBNavigateBtn which, bool inserted, const db::Value& number) = 0;
    virtual db::Value recordNumber() const { return {}; }
    virtual bool isOffered(TBBNavigateBtn which) const;
    virtual bool isAllowed(TBBNavigateBtn which) const;
    virtual void stateShown() {}
    QWidget* associated() const { return m_associated; }
    bool isNewLook() const { return m_newLook; }
    QBoxLayout* box() const { return static_cast<QBoxLayout*>(layout()); }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void focusEditControl();
    void remove();
    void save();
    void moveCurrentButton(int direction);

    QPointer<data::DataSet> m_set;
    QPointer<QWidget> m_associated;
    TButtonSet m_order;
    QHash<TBBNavigateBtn, QToolButton*> m_buttons;
    std::optional<TButtonSet> m_active, m_visible;
    int m_current = 0;
    bool m_holdsAssociated = false;
    bool m_newLook = true;
};

}  // namespace controls

/// The horizontal bar at the top of a window.
class TBBNavigator : public controls::Navigator {
    Q_OBJECT
    Q_PROPERTY(bool Edicion READ Edicion WRITE setEdicion)

public:
    TBBNavigator(const QString& name, data::DataSet& set);

    /// The user's right to change records. While it is off, nothing is edited, deleted or saved, not even from code.
    bool Edicion() const { return m_mayEdit; }
    void setEdicion(bool allowed);
    /// Writes an audit row for each insert, edit and delete, under that section and with that field as its number.
    /// Without a section the rows go under the name of the dataset that the bar drives.
    void audit(const QString& FLOPD_Tabla, const QString& FLOPD_DataField = {});
    void setPopupMenuImprimir(QMenu* menu);

    /// False inserts before the current record.
    bool Append_x_Insert = true;
    /// When set, leaving asks this first.
    QString ExitMessage, ExitCaption;
    std::function<void()> OnBeforeInsert, OnClickSortir, OnClickFiltrar;

private:
    void perform(TBBNavigateBtn which) override;
    void insertRecord() override;
    void recordWritten(TBBNavigateBtn which, bool inserted, const db::Value& number) override;
    db::Value recordNumber() const override;
    bool isOffered(TBBNavigateBtn which) const override;
    bool isAllowed(TBBNavigateBtn which) const override;
    void stateShown() override;
    bool isRefused(TBBNavigateBtn which) const;
    void printWindow();

    QLabel* m_mode;
    bool m_auditing = false;
    QString m_section, m_numberField;
    bool m_mayEdit = true;
    bool m_autoEditBefore = true;
};

/// The vertical bar beside a detail list. After its own saves and deletes it refreshes its associated main bar, and it
/// waits while that one's record is being edited.
class TNavV : public controls::Navigator {
    Q_OBJECT

public:
    TNavV(const QString& name, data::DataSet& set);

protected:
    TNavV(const QString& name, data::DataSet& set, const TButtonSet& buttons);

private:
    void recordWritten(TBBNavigateBtn which, bool inserted, const db::Value& number) override;
    bool isAllowed(TBBNavigateBtn which) const override;
};

/// The short vertical bar: without the buttons that move and search.
class TNavVc : public TNavV {
    Q_OBJECT

public:
    TNavVc(const QString& name, data::DataSet& set);
};
